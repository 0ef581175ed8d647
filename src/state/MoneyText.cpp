#include "state/MoneyText.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/SavedBalance.hpp"

int MoneyText::Coin = 0;
int MoneyText::allMoneyCollected = 0;

void MoneyText::fields(platform::Fields<MoneyText>&) {}

void MoneyText::onStart() {
    text.reset(object().get<platform::Text>());
    // An absent key (fresh install, reset) must not wipe the balance held in memory.
    Coin = savedBalance(store().getInt(keys::coins, Coin), keys::coins, log());
    allMoneyCollected = store().getInt(keys::AllMoney);
}

void MoneyText::frameTick() {
    if (text) text->text = std::to_string(Coin);
}

void MoneyText::physicsTick() {
    store().setInt(keys::coins, Coin);
    store().setInt(keys::AllMoney, allMoneyCollected);
}
