/*
 * Loads the stored count of doublings before a show, so that the reward later adds one to the
 * saved total.
 */
#include "ads/DoubleRewAd.hpp"

#include "ads/AdRewards.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

int DoubleRewAd::rewardedChecked = 0;

void DoubleRewAd::beforeShow() {
    rewardedChecked = store().getInt(keys::RewardChecked);
}

void DoubleRewAd::HandleUserEarnedReward(platform::RewardedAd&, const platform::RewardedAd::Reward&) {
    AdRewards::doubleCoins(store(), stage, rewardedChecked);
}
