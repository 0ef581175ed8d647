#pragma once
#include "platform/core/Tracked.hpp"
#include "platform/services/PurchaseCard.hpp"
#include "platform/services/PurchaseService.hpp"

namespace platform {

class Engine;

// The desktop stand-in for a store: a purchase opens a confirmation card ("test purchase, nothing
// is charged", template scenes/templates/purchase_card.json) over the live scene, and only its
// confirm button completes it. One card at a time; a second purchase meanwhile fails.
class DesktopPurchaseService final : public PurchaseService {
public:
    explicit DesktopPurchaseService(Engine& engine) : engine_(engine) {}
    void buy(const Product& product, Done done) override;

private:
    Engine& engine_;
    Ref<PurchaseCard> open_;
};

}  // namespace platform
