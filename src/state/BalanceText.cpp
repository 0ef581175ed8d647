#include "state/BalanceText.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "state/SavedBalance.hpp"

void BalanceText::onStart() {
    text.reset(object().get<platform::Text>());
    // An absent key (fresh install, reset) must not wipe the balance held in memory.
    balance_ = savedBalance(store().getInt(balanceKey_, balance_), balanceKey_, log());
    collected_ = store().getInt(collectedKey_);
}

void BalanceText::frameTick() {
    if (text) text->text = std::to_string(balance_);
}

void BalanceText::physicsTick() {
    store().setInt(balanceKey_, balance_);
    store().setInt(collectedKey_, collected_);
}
