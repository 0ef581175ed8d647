#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// What the two balance displays share (MoneyText for coins, CrystallText for crystals): the text of
// their own object shows a process-wide balance, which takes the stored value when a display starts;
// the balance and the count ever picked up in runs are written back to the store every physics tick.
class BalanceText : public platform::Component {
public:
    // The text control of the own object, taken on start.
    platform::Ref<platform::Text> text;

protected:
    // The process-wide balance and count this display keeps, and the keys they are stored under.
    BalanceText(int& balance, int& collected, const char* balanceKey, const char* collectedKey)
        : balance_(balance), collected_(collected), balanceKey_(balanceKey), collectedKey_(collectedKey) {}

    void onStart() override;
    void frameTick() override;
    void physicsTick() override;

private:
    int& balance_;
    int& collected_;
    const char* balanceKey_;
    const char* collectedKey_;
};
