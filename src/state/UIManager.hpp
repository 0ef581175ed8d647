#pragma once
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "state/RoundDisplay.hpp"

// The stage-mode run display: the round's coins and crystals (both texts of each pair), and the
// stage-complete panel.
class UIManager final : public RoundDisplay {
public:
    // The live stage-mode display (the last one created).
    static platform::InstanceSlot<UIManager> Instance;

    // The stage-complete panel.
    platform::Ref<platform::SceneObject> complete;
    // The in-run controls, hidden when the stage is complete.
    platform::Ref<platform::SceneObject> uiMenu;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<UIManager>& f);

    // Stage finished: records it, shows `complete`, hides `uiMenu` and stops game time.
    void setActive();

private:
    void onCreate() override;
    void frameTick() override;
};
