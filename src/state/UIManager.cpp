/*
 * Adds the stage-complete step to the shared round display and refreshes both texts of each pair
 * on every frame tick.
 */
#include "state/UIManager.hpp"

#include "platform/core/Time.hpp"
#include "state/StageRecorder.hpp"

platform::InstanceSlot<UIManager> UIManager::Instance;

void UIManager::fields(platform::Fields<UIManager>& f) {
    f("goldTexts", &UIManager::goldTexts);
    f("crystallTexts", &UIManager::crystallTexts);
    f("crystallPerRound", &UIManager::crystallPerRound);
    f("complete", &UIManager::complete);
    f("uiMenu", &UIManager::uiMenu);
    f.op("addGold", &UIManager::addGold);
    f.op("addGem", &UIManager::addGem);
    f.op("minusGem", &UIManager::minusGem);
    f.op("DoubleGold", &UIManager::DoubleGold);
    f.op("setActive", &UIManager::setActive);
}

void UIManager::onCreate() {
    Instance.set(this);
    // The base version fills RoundDisplay::Live, so this override has to call it.
    RoundDisplay::onCreate();
}

void UIManager::frameTick() {
    showRound(0);
}

void UIManager::setActive() {
    // The recorder is optional; without one the panel still opens and time still stops.
    if (auto* level = StageRecorder::Live.get()) level->isEndGame();
    if (complete) complete->setActive(true);
    if (uiMenu) uiMenu->setActive(false);
    time().scale = 0.0f;
}
