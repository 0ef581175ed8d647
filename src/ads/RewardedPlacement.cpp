/*
 * Takes an ad from request to reward. onCreate must run before onShow, because prepare builds the
 * ad from the unit identifier set there; frameTick then polls the ad to enable the button, and
 * ShowAd presents it.
 */
#include "ads/RewardedPlacement.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/services/AdService.hpp"
#include "platform/services/Services.hpp"

void RewardedPlacement::onCreate() {
    RewardedUnitId = unitIdFrom(services().get<platform::AdSettings>());
    if (!button) button.reset(object().get<platform::Button>());
}

void RewardedPlacement::onShow() {
    prepare();
}

void RewardedPlacement::prepare() {
    // Replaces the previous ad and gives up this placement's share of it, so each showing of the
    // object starts with an unloaded ad.
    rewardedAd = services().get<platform::AdService>().createRewardedAd(RewardedUnitId);
    rewardedAd->load(platform::RewardedAd::Request{});
    // The placement owns its ad, but a weak reference keeps the handler harmless after removal.
    platform::Ref<RewardedPlacement> self(this);
    rewardedAd->onUserEarnedReward(
        [self](platform::RewardedAd& sender, const platform::RewardedAd::Reward& reward) {
            if (auto* p = self.get()) p->HandleUserEarnedReward(sender, reward);
        });
}

void RewardedPlacement::frameTick() {
    if (button) button->setInteractable(rewardedAd && rewardedAd->isLoaded());
}

void RewardedPlacement::ShowAd() {
    // Runs even if no ad is ready; it must precede show, as the reward adds to the counter
    // reloaded here.
    beforeShow();
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}
