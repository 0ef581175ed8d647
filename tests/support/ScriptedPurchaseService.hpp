#pragma once
#include <string>
#include <vector>

#include "platform/services/PurchaseService.hpp"

namespace testing_support {

// A purchase service whose purchases wait until the test completes them.
class ScriptedPurchaseService final : public platform::PurchaseService {
public:
    struct Request {
        platform::Product product;
        Done done;
    };
    void buy(const platform::Product& product, Done done) override {
        requests.push_back({product, std::move(done)});
    }
    // Completes the oldest waiting purchase with `result`.
    void complete(platform::PurchaseResult result) {
        Request r = std::move(requests.front());
        requests.erase(requests.begin());
        r.done(result);
    }
    std::vector<Request> requests;
};

}  // namespace testing_support
