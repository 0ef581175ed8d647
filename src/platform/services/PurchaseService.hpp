#pragma once
#include <functional>
#include <string>

namespace platform {

// How a purchase ended. Only Bought grants anything.
enum class PurchaseResult { Bought, Cancelled, Failed };

// What is being bought: the store's product id and a short label to show while confirming it
// (numbers and signs only, such as "+20", so it needs no translation).
struct Product {
    std::string id;
    std::string label;
};

// Buying things for real money (the crystal packs). The desktop build's service is a local
// stand-in that asks for a confirmation; tests script outcomes with a double.
class PurchaseService {
public:
    using Done = std::function<void(PurchaseResult)>;
    virtual ~PurchaseService() = default;

    // Starts buying `product`. `done` is called exactly once, on the main thread, possibly before
    // buy() returns; a purchase that never completes (the scene ends) reports Cancelled.
    virtual void buy(const Product& product, Done done) = 0;

    // The service while none is set: every purchase fails at once.
    static PurchaseService& null();
};

}  // namespace platform
