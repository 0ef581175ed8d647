#pragma once
#include "ads/RewardedPlacement.hpp"

// A rewarded ad that doubles the round's coins.
class DoubleRewAd final : public RewardedPlacement {
public:
    // Doublings over all runs; mirrored in "RewardChecked" and reloaded from it before each show.
    static int rewardedChecked;

    // The stage-mode display's coins (true) or the endless-mode display's (false).
    bool stage = false;

    static void fields(platform::Fields<DoubleRewAd>& f) {
        placementFields(f);
        f("stage", &DoubleRewAd::stage);
    }

    void HandleUserEarnedReward(platform::RewardedAd& sender,
                                const platform::RewardedAd::Reward& reward) override;

private:
    std::string unitIdFrom(const platform::AdSettings& settings) const override {
        return settings.doubleUnitId;
    }
    void beforeShow() override;
};
