#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/services/PurchaseService.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

// The confirmation card of the desktop purchase stand-in (template "purchase_card"): its buttons
// confirm or cancel the one purchase it was opened for, and it removes itself either way.
class PurchaseCard final : public Component {
public:
    // Shows the product's label.
    Ref<Text> label;

    static void fields(Fields<PurchaseCard>& f) {
        f("label", &PurchaseCard::label);
        f.op("Confirm", &PurchaseCard::Confirm);
        f.op("Cancel", &PurchaseCard::Cancel);
    }

    // Opens the card for `product`; `done` hears how it ends.
    void open(const Product& product, PurchaseService::Done done);
    // True while it waits for the player.
    bool waiting() const { return static_cast<bool>(done_); }

    void Confirm() { finish(PurchaseResult::Bought); }
    void Cancel() { finish(PurchaseResult::Cancelled); }

protected:
    // A card that goes with its scene grants nothing.
    void onRemove() override { finish(PurchaseResult::Cancelled); }

private:
    void finish(PurchaseResult result);
    PurchaseService::Done done_;
};

}  // namespace platform
