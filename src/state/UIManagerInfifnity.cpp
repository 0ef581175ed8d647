/*
 * Puts the shared round display to work for the endless mode, listing the inherited members for
 * scene data.
 */
#include "state/UIManagerInfifnity.hpp"

platform::InstanceSlot<UIManagerInfifnity> UIManagerInfifnity::Instance;

void UIManagerInfifnity::fields(platform::Fields<UIManagerInfifnity>& f) {
    f("goldTexts", &UIManagerInfifnity::goldTexts);
    f("crystallTexts", &UIManagerInfifnity::crystallTexts);
    f("crystallPerRound", &UIManagerInfifnity::crystallPerRound);
    f.op("addGold", &UIManagerInfifnity::addGold);
    f.op("minusGem", &UIManagerInfifnity::minusGem);
    f.op("DoubleGold", &UIManagerInfifnity::DoubleGold);
}

void UIManagerInfifnity::onCreate() {
    Instance.set(this);
    // Sets RoundDisplay::Live as well, so mode-independent code finds this display.
    RoundDisplay::onCreate();
}

void UIManagerInfifnity::frameTick() {
    // Starting at index 1 skips element 0 of both pairs.
    showRound(1);
}
