#pragma once
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// One entry of the achievements screen: its texts, its state and the objects that show it.
struct AchievmentDetails {
    // The name (the shown name is a translated text of the scene).
    std::string achievementTitle;
    // Shows the name.
    platform::Ref<platform::Text> title;
    // Shows the description.
    platform::Ref<platform::Text> achDescription;
    int id = 0;
    // Reached while the screen runs; starts false on every visit.
    bool complete = false;
    // The reward has been taken.
    bool taked = false;
    // Shows the progress percentage.
    platform::Ref<platform::Text> progress;
    // The progress display, hidden once complete.
    platform::Ref<platform::SceneObject> progressGm;
    // The control that offers the reward: shown once complete, hidden once taken.
    platform::Ref<platform::SceneObject> reward;
    // The mark of a taken reward.
    platform::Ref<platform::SceneObject> iconOfReward;

    AchievmentDetails() = default;
    AchievmentDetails(std::string achTitle, platform::Text* title, platform::Text* achDescript, int id,
                      bool complete, platform::Text* progress, platform::SceneObject* progressGm,
                      platform::SceneObject* reward, platform::SceneObject* iconOfReward);

    static void fields(platform::Fields<AchievmentDetails>& f);
};
