#include "platform/services/PurchaseCard.hpp"

#include "platform/core/SceneObject.hpp"

namespace platform {

void PurchaseCard::open(const Product& product, PurchaseService::Done done) {
    done_ = std::move(done);
    if (label) label->text = product.label;
}

void PurchaseCard::finish(PurchaseResult result) {
    if (!done_) return;
    // Taken out first: the callback may open another card.
    PurchaseService::Done done = std::move(done_);
    done_ = nullptr;
    if (!object().removing()) object().remove();
    done(result);
}

}  // namespace platform
