#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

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

private:
    // The balances change in memory only; a live display stores them on its next physics tick.
    static void exchange(int crystals, int coins);
    static void grant(int crystals);
};
