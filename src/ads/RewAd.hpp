/*
 * Supplies what the shared placement leaves open, the ad unit and the reward. It keeps the empty
 * beforeShow, as it has no counter to reload.
 */
#pragma once
#include "ads/RewardedPlacement.hpp"

// A rewarded ad for 3 crystals.
class RewAd final : public RewardedPlacement {
public:
    static void fields(platform::Fields<RewAd>& f) { placementFields(f); }

    void HandleUserEarnedReward(platform::RewardedAd& sender,
                                const platform::RewardedAd::Reward& reward) override;

private:
    std::string unitIdFrom(const platform::AdSettings& settings) const override {
        return settings.crystalsUnitId;
    }
};
