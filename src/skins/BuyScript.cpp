#include "skins/BuyScript.hpp"

#include "platform/store/Store.hpp"
#include "state/MoneyText.hpp"

bool BuyScript::isPurchased = false;
int BuyScript::price = 0;
int BuyScript::purch = 0;

void BuyScript::fields(platform::Fields<BuyScript>& f) {
    f("ppname", &BuyScript::ppname);
    f("priceText", &BuyScript::priceText);
    f.op("buyText", &BuyScript::buyText);
}

void BuyScript::onStart() {
    if (!priceText) return;
    priceText->text = purch != 0 ? "SOLD" : std::to_string(price) + "$";
}

void BuyScript::buyText(int buyText) {
    if (buyText < 1 || buyText > 3) return;
    if (isPurchased) {
        startRoutine(takenFlash());
        return;
    }
    // Here an equal balance is enough, and the coins are not taken.
    if (MoneyText::Coin >= price) {
        store().setInt(ppname, 1);
        isPurchased = true;
    }
}

platform::Routine BuyScript::takenFlash() {
    if (!priceText) co_return;
    const std::string before = priceText->text;
    priceText->text = "Taken";
    co_await platform::waitSeconds(0.5);
    // The label may be gone with its object while we waited.
    if (priceText) priceText->text = before;
}
