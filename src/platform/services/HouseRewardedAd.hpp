#pragma once
#include <memory>
#include <string>

#include "platform/services/RewardedAd.hpp"

namespace platform {

class HouseAdService;

// A rewarded ad of the house service: "loads" in a moment and shows the game's own ad card.
class HouseRewardedAd final : public RewardedAd, public std::enable_shared_from_this<HouseRewardedAd> {
public:
    HouseRewardedAd(HouseAdService& service, std::string unitId)
        : service_(&service), unitId_(std::move(unitId)) {}

    void load(const Request& request) override;
    bool isLoaded() const override;
    void show() override;

    const std::string& unitId() const { return unitId_; }
    // The card has closed: after the whole countdown (watched) or early.
    void finish(bool watched);

private:
    HouseAdService* service_;
    std::string unitId_;
    bool loading_ = false;
    bool spent_ = false;
    double loadStart_ = 0.0;
};

}  // namespace platform
