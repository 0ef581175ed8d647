#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {
class Button;
}

// Beside a price button: keeps the button interactable only while the balance covers the price
// (equal is enough), so that a tap it cannot honour is refused, looks so and can say why (the
// button's onRefused) instead of being taken.
class Affordable final : public platform::Component {
public:
    // The price, in the currency below.
    int price = 0;
    // "coins" or "crystals".
    std::string currency = "coins";

    static void fields(platform::Fields<Affordable>& f);

    // The balance of `currency` covers `price`.
    static bool covers(const std::string& currency, int price);

private:
    void onStart() override;
    void frameTick() override;
    void update();
};
