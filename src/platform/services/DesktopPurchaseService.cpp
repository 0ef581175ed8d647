/*
 * Answers a purchase by spawning a confirmation card in the live scene and handing it the product
 * and the callback. The early exits report Failed through that same callback.
 */
#include "platform/services/DesktopPurchaseService.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"

namespace platform {

void DesktopPurchaseService::buy(const Product& product, Done done) {
    Scene* scene = engine_.scene();
    // Calling an empty std::function throws, so a missing callback is replaced by one that does
    // nothing.
    if (!done) done = [](PurchaseResult) {};
    if (!scene || (open_ && open_->waiting())) {
        done(PurchaseResult::Failed);
        return;
    }
    Template card;
    try {
        card = engine_.loader().findTemplate("purchase_card");
    } catch (const DataError& e) {
        engine_.log().error(std::string("Purchase: no confirmation card: ") + e.what());
        done(PurchaseResult::Failed);
        return;
    }
    SceneObject& shown = scene->spawn(card);
    PurchaseCard* c = shown.getInChildren<PurchaseCard>();
    if (!c) {
        engine_.log().error("Purchase: the confirmation card has no PurchaseCard");
        shown.remove();
        done(PurchaseResult::Failed);
        return;
    }
    engine_.log().info("Purchase: asking to confirm " + product.id);
    // Remembered so that the next purchase can be refused while this card is waiting.
    open_.reset(c);
    c->open(product, std::move(done));
}

}  // namespace platform
