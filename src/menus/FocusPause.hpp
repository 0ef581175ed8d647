#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Button.hpp"

// A run stops when the player looks away: when the window loses focus, is minimised or hidden,
// `pauseButton` is pressed as a tap would press it (the pause panel shows). Where it cannot be
// pressed (the revive offer, a panel over the run) game time holds at 0 until the window is back,
// so no ring runs out unseen. Only the window's events count: a window never given focus runs on.
class FocusPause final : public platform::Component {
public:
    // The run's pause button.
    platform::Ref<platform::Button> pauseButton;

    static void fields(platform::Fields<FocusPause>& f);

private:
    void frameTick() override;

    bool holding_ = false;    // time is held at 0 by this component
    float heldScale_ = 1.0f;  // the time scale to give back
};
