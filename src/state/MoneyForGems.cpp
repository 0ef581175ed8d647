/*
 * Changes the coin and crystal balances held in MoneyText and CrystallText, then writes them to
 * the store in the same call. Exchanges and pack grants both follow this path, and packCrystals is
 * the one place that sets pack sizes.
 */
#include "state/MoneyForGems.hpp"

#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/Saturating.hpp"

void MoneyForGems::fields(platform::Fields<MoneyForGems>& f) {
    f.op("buyMoney1", &MoneyForGems::buyMoney1);
    f.op("buyMoney2", &MoneyForGems::buyMoney2);
    f.op("buyMoney3", &MoneyForGems::buyMoney3);
    f.op("buyGems1", &MoneyForGems::buyGems1);
    f.op("buyGems2", &MoneyForGems::buyGems2);
    f.op("buyGems3", &MoneyForGems::buyGems3);
}

// With 30 crystals and 500 coins, buyMoney2 leaves 5 crystals and 3500 coins. Too few crystals
// changes neither balance.
void MoneyForGems::exchange(int crystals, int coins) {
    if (CrystallText::Crystall < crystals) return;
    MoneyText::Coin = saturatingAdd(MoneyText::Coin, coins);
    CrystallText::Crystall -= crystals;
    store().setInt(keys::coins, MoneyText::Coin);
    store().setInt(keys::crystalls, CrystallText::Crystall);
}

// Static and given its store, so a purchase callback can use it without a live component.
void MoneyForGems::grant(platform::Store& store, int crystals) {
    CrystallText::Crystall = saturatingAdd(CrystallText::Crystall, crystals);
    store.setInt(keys::crystalls, CrystallText::Crystall);
}

int MoneyForGems::packCrystals(int pack) {
    switch (pack) {
        case 1:
            return 20;
        case 2:
            return 80;
        case 3:
            return 280;
        default:
            return 0;
    }
}

void MoneyForGems::grantPack(platform::Store& store, int pack) {
    // An unknown pack yields 0, which skips the grant and the store write.
    if (const int crystals = packCrystals(pack)) grant(store, crystals);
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
    grantPack(store(), 1);
}
void MoneyForGems::buyGems2() {
    grantPack(store(), 2);
}
void MoneyForGems::buyGems3() {
    grantPack(store(), 3);
}
