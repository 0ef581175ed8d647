/*
 * Hands the coin counters and their store keys to BalanceText.
 */
#include "state/MoneyText.hpp"

#include "state/Keys.hpp"

int MoneyText::Coin = 0;
int MoneyText::allMoneyCollected = 0;

MoneyText::MoneyText() : BalanceText(Coin, allMoneyCollected, keys::coins, keys::AllMoney) {}

void MoneyText::fields(platform::Fields<MoneyText>&) {}
