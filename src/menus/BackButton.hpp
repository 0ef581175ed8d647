#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Marks a button that the back key (Escape; a phone's back key arrives as Escape) presses.
//
// How a screen opts in to the back key (the rule lives in MenuScript, one per scene):
//   1. Of the buttons marked with a BackButton that are shown and interactable, the one drawn on top
//      is clicked, exactly as a tap would click it. Mark the close button of each panel that the back
//      key should close (a panel drawn over the screen is on top, so the open panel closes first),
//      the screen's own "back" button, and in a run scene the pause button (back opens the pause panel).
//   2. With no such button shown, MenuScript's `backScene` (a scene index) loads: a screen without a
//      back button of its own sets it to 0 to return to the main menu.
//   3. With neither (the main menu), the back key does nothing.
class BackButton final : public platform::Component {
public:
    static void fields(platform::Fields<BackButton>&) {}
};
