#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/RewardedAd.hpp"

namespace platform {

// A rewarded-advertisement service.
class AdService {
public:
    virtual ~AdService() = default;
    // Starts the service; `done` is called on the main thread once it is ready.
    virtual void initialize(std::function<void()> done) = 0;
    // A new rewarded ad for an ad unit identifier, not yet loading.
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) = 0;

    // Ads are off: its ads never load. Used when none is registered.
    static AdService& null();
};

}  // namespace platform
