#pragma once
#include "ads/RewardedPlacement.hpp"

// A rewarded ad that revives the dead character.
class LifeAd final : public RewardedPlacement {
public:
    // Revives over all runs; mirrored in "ReviveChecked" and reloaded from it before each show.
    static int reviveChecked;

    static void fields(platform::Fields<LifeAd>& f) { placementFields(f); }

    void HandleUserEarnedReward(platform::RewardedAd& sender,
                                const platform::RewardedAd::Reward& reward) override;

private:
    std::string unitIdFrom(const platform::AdSettings& settings) const override {
        return settings.reviveUnitId;
    }
    void beforeShow() override;
};
