/*
 * Loads the stored revive count before a show and hands it on to be raised when the reward comes.
 */
#include "ads/LifeAd.hpp"

#include "ads/AdRewards.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

int LifeAd::reviveChecked = 0;

void LifeAd::beforeShow() {
    reviveChecked = store().getInt(keys::ReviveChecked);
}

void LifeAd::HandleUserEarnedReward(platform::RewardedAd&, const platform::RewardedAd::Reward&) {
    AdRewards::revive(store(), reviveChecked);
}
