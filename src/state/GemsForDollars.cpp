/*
 * Sells crystal packs by handing a product and a completion callback to the purchase service.
 * Nothing is granted in BuyPack itself; the callback does it through MoneyForGems, and only for a
 * Bought result.
 */
#include "state/GemsForDollars.hpp"

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/PurchaseService.hpp"
#include "state/MoneyForGems.hpp"

void GemsForDollars::fields(platform::Fields<GemsForDollars>& f) {
    f.op("BuyPack", &GemsForDollars::BuyPack);
}

void GemsForDollars::BuyPack(int pack) {
    const int crystals = MoneyForGems::packCrystals(pack);
    // Zero marks an unknown pack number, so no purchase is started for it.
    if (crystals == 0) return;
    // Pack 2 gives the id "crystals_80" and the text "+80", so changing a pack's size also changes
    // its product id.
    const platform::Product product{"crystals_" + std::to_string(crystals), "+" + std::to_string(crystals)};
    // The engine's store and log outlive the screen: the completion may come after it has gone.
    platform::Store& store = engine().store();
    platform::Log& log = engine().log();
    services().get<platform::PurchaseService>().buy(
        product, [&store, &log, pack, id = product.id](platform::PurchaseResult result) {
            if (result == platform::PurchaseResult::Bought) {
                MoneyForGems::grantPack(store, pack);
                log.info("Purchase: " + id + " granted");
            } else {
                log.info("Purchase: " + id +
                         (result == platform::PurchaseResult::Cancelled ? " cancelled" : " failed"));
            }
        });
}
