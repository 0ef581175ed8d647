#include "platform/services/HouseRewardedAd.hpp"

#include "platform/services/HouseAdService.hpp"

namespace platform {

void HouseRewardedAd::load(const Request&) {
    loading_ = true;
    loadStart_ = service_->seconds();
}

bool HouseRewardedAd::isLoaded() const {
    return loading_ && !spent_ && service_->seconds() - loadStart_ >= HouseAdService::loadSeconds;
}

void HouseRewardedAd::show() {
    if (!isLoaded()) return;
    spent_ = true;
    service_->showCard(shared_from_this());
}

void HouseRewardedAd::finish(bool watched) {
    // The service reports no amount of its own: the placement fixes the reward.
    if (watched) raiseEarned(Reward{"reward", 1.0});
    raiseClosed();
}

}  // namespace platform
