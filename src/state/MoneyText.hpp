#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// Shows the coin balance and keeps "coins" and "AllMoney" in step with memory.
class MoneyText final : public platform::Component {
public:
    // Coin balance of the process; takes the stored value when a display starts.
    static int Coin;
    // Coins ever picked up in runs.
    static int allMoneyCollected;

    // The text control of the own object, taken on start.
    platform::Ref<platform::Text> text;

    // Lists the scene-set fields.
    static void fields(platform::Fields<MoneyText>& f);

private:
    void onStart() override;
    void frameTick() override;
    void physicsTick() override;
};
