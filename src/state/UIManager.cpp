#include "state/UIManager.hpp"

#include <string>

#include "platform/core/Time.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"
#include "state/StageRecorder.hpp"

platform::InstanceSlot<UIManager> UIManager::Instance;

void UIManager::fields(platform::Fields<UIManager>& f) {
    f("goldTexts", &UIManager::goldTexts)("crystallTexts", &UIManager::crystallTexts)(
        "crystallPerRound", &UIManager::crystallPerRound)("complete", &UIManager::complete)(
        "uiMenu", &UIManager::uiMenu);
    f.op("addGold", &UIManager::addGold)
        .op("addGem", &UIManager::addGem)
        .op("minusGem", &UIManager::minusGem)
        .op("DoubleGold", &UIManager::DoubleGold)
        .op("setActive", &UIManager::setActive);
}

void UIManager::onCreate() {
    Instance.set(this);
}

void UIManager::onStart() {
    coinPerRound = 0;
}

void UIManager::frameTick() {
    const std::string gold = std::to_string(coinPerRound);
    const std::string gems = std::to_string(crystallPerRound);
    for (auto& t : goldTexts)
        if (t) t->text = gold;
    for (auto& t : crystallTexts)
        if (t) t->text = gems;
}

void UIManager::addGold(int num) {
    coinPerRound = saturatingAdd(coinPerRound, num);
}

void UIManager::addGem(int num) {
    crystallPerRound = saturatingAdd(crystallPerRound, num);
}

void UIManager::minusGem(int num) {
    crystallPerRound = saturatingSub(crystallPerRound, num);
}

void UIManager::DoubleGold() {
    MoneyText::Coin = saturatingAdd(MoneyText::Coin, coinPerRound);
    coinPerRound = saturatingAdd(coinPerRound, coinPerRound);
    store().setInt(keys::coins, MoneyText::Coin);
}

void UIManager::setActive() {
    if (auto* level = StageRecorder::Live.get()) level->isEndGame();
    if (complete) complete->setActive(true);
    if (uiMenu) uiMenu->setActive(false);
    time().scale = 0.0f;
}
