#include "state/UIManagerInfifnity.hpp"

#include <string>

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"

platform::InstanceSlot<UIManagerInfifnity> UIManagerInfifnity::Instance;

void UIManagerInfifnity::fields(platform::Fields<UIManagerInfifnity>& f) {
    f("goldTexts", &UIManagerInfifnity::goldTexts)("crystallTexts", &UIManagerInfifnity::crystallTexts)(
        "crystallPerRound", &UIManagerInfifnity::crystallPerRound);
    f.op("addGold", &UIManagerInfifnity::addGold)
        .op("minusGem", &UIManagerInfifnity::minusGem)
        .op("DoubleGold", &UIManagerInfifnity::DoubleGold);
}

void UIManagerInfifnity::onCreate() {
    Instance.set(this);
}

void UIManagerInfifnity::onStart() {
    coinPerRound = 0;
}

void UIManagerInfifnity::frameTick() {
    if (goldTexts[1]) goldTexts[1]->text = std::to_string(coinPerRound);
    if (crystallTexts[1]) crystallTexts[1]->text = std::to_string(crystallPerRound);
}

void UIManagerInfifnity::addGold(int num) {
    coinPerRound = saturatingAdd(coinPerRound, num);
}

void UIManagerInfifnity::minusGem(int num) {
    crystallPerRound = saturatingSub(crystallPerRound, num);
}

void UIManagerInfifnity::addRoundGem(int num) {
    crystallPerRound = saturatingAdd(crystallPerRound, num);
}

void UIManagerInfifnity::DoubleGold() {
    MoneyText::Coin = saturatingAdd(MoneyText::Coin, coinPerRound);
    coinPerRound = saturatingAdd(coinPerRound, coinPerRound);
    store().setInt(keys::coins, MoneyText::Coin);
}
