#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The crystal packs of the store: sold for money through the platform's purchase service, which
// grants the pack (MoneyForGems) only when the purchase completes.
class GemsForDollars final : public platform::Component {
public:
    static void fields(platform::Fields<GemsForDollars>& f);

    // Buys pack 1 to 3 (20, 80 or 280 crystals); other numbers do nothing.
    void BuyPack(int pack);
};
