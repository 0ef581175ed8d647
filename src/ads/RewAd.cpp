/*
 * Grants its crystals through the shared reward code, with no counter involved.
 */
#include "ads/RewAd.hpp"

#include "ads/AdRewards.hpp"

void RewAd::HandleUserEarnedReward(platform::RewardedAd&, const platform::RewardedAd::Reward&) {
    AdRewards::crystals(store());
}
