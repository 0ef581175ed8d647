/*
 * Checks and lowers one of two shared balances, then stores it.
 */
#include "skins/SkinPayment.hpp"

#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"

bool payForSkin(platform::Store& store, SkinCurrency currency, int price) {
    const bool coins = currency == SkinCurrency::Coins;
    // A reference, so the subtraction below changes the shared total itself.
    int& balance = coins ? MoneyText::Coin : CrystallText::Crystall;
    if (balance < price) return false;
    balance -= price;
    store.setInt(coins ? keys::coins : keys::crystalls, balance);
    return true;
}
