#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// The mediation service's placements: crystals, a revive or doubled coins for a rewarded video.
// A reward follows only a video watched to the end, as with the rewarded-ad placements.
class demoSource final : public platform::Component {
public:
    // Revives over all runs; mirrored in "ReviveChecked".
    static int reviveChecked;
    // Doublings over all runs; mirrored in "RewardChecked".
    static int rewardedChecked;

    // Shows "True" while a rewarded video is available, else "False".
    platform::Ref<platform::Text> Rewardstatustxt;
    // Doubles the stage-mode display's coins (true) or the endless-mode display's (false).
    bool stage = false;

    static void fields(platform::Fields<demoSource>& f);

    // +3 crystals for a video.
    void ShowRewardGem();
    // A revive for a video.
    void ShowRewardLife();
    // The round's coins doubled for a video.
    void ShowRewardDouble();

private:
    void onStart() override;
    void frameTick() override;
    // Shows a video and runs `grant` on this component once it has been watched to the end.
    void showThen(void (demoSource::*grant)());
    void grantGem();
    void grantLife();
    void grantDouble();
};
