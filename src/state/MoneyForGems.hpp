#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/store/Store.hpp"

// The exchange screen: crystals for coins at fixed rates, and crystal packs.
class MoneyForGems final : public platform::Component {
public:
    // Lists the operations scene data may call.
    static void fields(platform::Fields<MoneyForGems>& f);

    // 10 crystals for 1000 coins; nothing without 10 crystals.
    void buyMoney1();
    // 25 crystals for 3000 coins; nothing without 25 crystals.
    void buyMoney2();
    // 50 crystals for 10000 coins; nothing without 50 crystals.
    void buyMoney3();
    // Grants 20 crystals.
    void buyGems1();
    // Grants 80 crystals.
    void buyGems2();
    // Grants 280 crystals.
    void buyGems3();

    // The crystals of pack 1 to 3 (20, 80, 280), or 0 for another number.
    static int packCrystals(int pack);
    // Grants pack 1 to 3 and stores the balance: what a paid purchase calls, also once the
    // screen that asked for it is gone.
    static void grantPack(platform::Store& store, int pack);

private:
    // Both store the balances at once, as pickups do: a paid pack must never be lost to a crash.
    void exchange(int crystals, int coins);
    static void grant(platform::Store& store, int crystals);
};
