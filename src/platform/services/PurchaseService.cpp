/*
 * Provides a shared service that refuses every purchase, reporting Failed from inside buy() so
 * that a caller isn't left waiting.
 */
#include "platform/services/PurchaseService.hpp"

namespace platform {

namespace {
class NoPurchases final : public PurchaseService {
public:
    void buy(const Product&, Done done) override {
        if (done) done(PurchaseResult::Failed);
    }
};
}  // namespace

PurchaseService& PurchaseService::null() {
    static NoPurchases none;
    return none;
}

}  // namespace platform
