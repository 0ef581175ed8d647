/*
 * Supplies a shared ad service that does nothing: initialize drops its callback without calling
 * it, and its ads ignore load and show and report that they are not loaded.
 */
#include "platform/services/AdService.hpp"

namespace platform {

namespace {
class NeverLoads final : public RewardedAd {
public:
    void load(const Request&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

class NullAdService final : public AdService {
public:
    void initialize(std::function<void()>) override {}
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string&) override {
        return std::make_shared<NeverLoads>();
    }
};
}  // namespace

AdService& AdService::null() {
    static NullAdService service;
    return service;
}

}  // namespace platform
