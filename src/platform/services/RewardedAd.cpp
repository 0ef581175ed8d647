#include "platform/services/RewardedAd.hpp"

namespace platform {

void RewardedAd::raiseEarned(const Reward& reward) {
    // A handler may subscribe more; call the ones there now.
    const auto handlers = earned_;
    for (const auto& h : handlers) h(*this, reward);
}

void RewardedAd::raiseClosed() {
    const auto handlers = closed_;
    for (const auto& h : handlers) h();
}

}  // namespace platform
