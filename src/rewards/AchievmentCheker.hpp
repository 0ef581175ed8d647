#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"

// The badge that says an achievement's reward is waiting. It judges the table itself every frame,
// so it is right before the achievements screen has ever been opened, and goes once all are taken.
class AchievmentCheker final : public platform::Component {
public:
    // The badge.
    platform::Ref<platform::SceneObject> attention;

    static void fields(platform::Fields<AchievmentCheker>& f);

private:
    void frameTick() override;
};
