/*
 * Compares a price with the process-wide balance in memory, on start and on every frame tick, and
 * switches the button beside it to match.
 */
#include "state/Affordable.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Button.hpp"
#include "state/CrystallText.hpp"
#include "state/MoneyText.hpp"

void Affordable::fields(platform::Fields<Affordable>& f) {
    f("price", &Affordable::price);
    f("currency", &Affordable::currency);
}

// Any currency but "crystals" is counted in coins. With a price of 35, a balance of 35 covers it
// and 34 does not.
bool Affordable::covers(const std::string& currency, int price) {
    return (currency == "crystals" ? CrystallText::Crystall : MoneyText::Coin) >= price;
}

void Affordable::onStart() {
    if (currency != "coins" && currency != "crystals")
        log().error("Affordable on \"" + object().name + "\": currency \"" + currency +
                    "\" is neither \"coins\" nor \"crystals\"; counted in coins");
    if (!object().get<platform::Button>())
        log().error("Affordable on \"" + object().name + "\": no button on the object");
    // Sets the button at once instead of leaving it until the first tick.
    update();
}

void Affordable::frameTick() {
    update();
}

void Affordable::update() {
    if (auto* button = object().get<platform::Button>()) button->setInteractable(covers(currency, price));
}
