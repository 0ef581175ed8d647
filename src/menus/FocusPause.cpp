/*
 * Reacts to window focus each frame: a loss clicks the pause button or, failing that, freezes the
 * time scale, and a gain undoes only that freeze.
 */
#include "menus/FocusPause.hpp"

#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

void FocusPause::fields(platform::Fields<FocusPause>& f) {
    f("pauseButton", &FocusPause::pauseButton);
}

void FocusPause::frameTick() {
    if (input().focusLost() && !time().paused && !holding_) {
        if (pauseButton && pauseButton->clickable()) {
            pauseButton->click();
        } else {
            holding_ = true;
            heldScale_ = time().scale;
            time().scale = 0.0f;
        }
    }
    // Tested after the loss, so losing and regaining focus within one frame still releases the
    // hold.
    if (input().focusGained() && holding_) {
        holding_ = false;
        // Whatever set the scale meanwhile (an ad card closing) has the last word.
        if (time().scale == 0.0f) time().scale = heldScale_;
    }
}
