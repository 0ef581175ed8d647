#pragma once
#include "platform/data/Registry.hpp"
#include "state/BalanceText.hpp"

// Shows the coin balance and keeps "coins" and "AllMoney" in step with memory.
class MoneyText final : public BalanceText {
public:
    // Coin balance of the process; takes the stored value when a display starts.
    static int Coin;
    // Coins ever picked up in runs.
    static int allMoneyCollected;

    MoneyText();
    // Lists the scene-set fields.
    static void fields(platform::Fields<MoneyText>& f);
};
