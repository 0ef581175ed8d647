#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdService.hpp"
#include "platform/services/MediationService.hpp"

namespace platform {

// Stands in for a mediation service: its rewarded videos are the ads of a rewarded-ad service
// (the house ads on a desktop), one kept loaded at a time once initialised.
class HouseMediation final : public MediationService {
public:
    explicit HouseMediation(AdService& ads) : ads_(&ads) {}

    void initialize(const std::string& appKey, const std::vector<Format>& formats) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(std::function<void(bool watched)> done) override;

private:
    void loadNext();

    AdService* ads_;
    std::string appKey_;
    std::shared_ptr<RewardedAd> video_;
};

}  // namespace platform
