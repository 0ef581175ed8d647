#include "state/MoneyForGems.hpp"

#include "state/CrystallText.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"

void MoneyForGems::fields(platform::Fields<MoneyForGems>& f) {
    f.op("buyMoney1", &MoneyForGems::buyMoney1)
        .op("buyMoney2", &MoneyForGems::buyMoney2)
        .op("buyMoney3", &MoneyForGems::buyMoney3)
        .op("buyGems1", &MoneyForGems::buyGems1)
        .op("buyGems2", &MoneyForGems::buyGems2)
        .op("buyGems3", &MoneyForGems::buyGems3);
}

void MoneyForGems::exchange(int crystals, int coins) {
    if (CrystallText::Crystall < crystals) return;
    MoneyText::Coin = saturatingAdd(MoneyText::Coin, coins);
    CrystallText::Crystall -= crystals;
}

void MoneyForGems::grant(int crystals) {
    CrystallText::Crystall = saturatingAdd(CrystallText::Crystall, crystals);
}

void MoneyForGems::buyMoney1() {
    exchange(10, 1000);
}
void MoneyForGems::buyMoney2() {
    exchange(25, 3000);
}
void MoneyForGems::buyMoney3() {
    exchange(50, 10000);
}
void MoneyForGems::buyGems1() {
    grant(20);
}
void MoneyForGems::buyGems2() {
    grant(80);
}
void MoneyForGems::buyGems3() {
    grant(280);
}
