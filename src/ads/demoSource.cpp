/*
 * Offers three rewards for mediated videos. Each public Show method passes its private grant
 * method to showThen, which runs it from the service's callback, and the grants call the same
 * reward code as the other ad placements. The two counters are static, so all instances share
 * them.
 */
#include "ads/demoSource.hpp"

#include "ads/AdRewards.hpp"
#include "platform/services/AdSettings.hpp"
#include "platform/services/MediationService.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

int demoSource::reviveChecked = 0;
int demoSource::rewardedChecked = 0;

void demoSource::fields(platform::Fields<demoSource>& f) {
    f("Rewardstatustxt", &demoSource::Rewardstatustxt);
    f("stage", &demoSource::stage);
    f.op("ShowRewardGem", &demoSource::ShowRewardGem);
    f.op("ShowRewardLife", &demoSource::ShowRewardLife);
    f.op("ShowRewardDouble", &demoSource::ShowRewardDouble);
}

// The mediation service and the ad settings must both be registered before this runs.
void demoSource::onStart() {
    using Format = platform::MediationService::Format;
    services().get<platform::MediationService>().initialize(
        services().get<platform::AdSettings>().mediationAppKey,
        {Format::RewardedVideo, Format::Interstitial, Format::OfferWall, Format::Banner});
}

void demoSource::frameTick() {
    if (Rewardstatustxt)
        Rewardstatustxt->text =
            services().get<platform::MediationService>().isRewardedVideoAvailable() ? "True" : "False";
}

void demoSource::showThen(void (demoSource::*grant)()) {
    // The callback may come after this component is gone, so it holds a weak reference; then, or
    // when the video was not watched, nothing is granted.
    platform::Ref<demoSource> self(this);
    services().get<platform::MediationService>().showRewardedVideo([self, grant](bool watched) {
        if (auto* s = self.get(); s && watched) (s->*grant)();
    });
}

void demoSource::ShowRewardGem() {
    showThen(&demoSource::grantGem);
}

void demoSource::ShowRewardLife() {
    // Read before the video, and grantLife adds to this value: a stored 4 becomes 5.
    reviveChecked = store().getInt(keys::ReviveChecked);
    showThen(&demoSource::grantLife);
}

void demoSource::ShowRewardDouble() {
    showThen(&demoSource::grantDouble);
}

void demoSource::grantGem() {
    AdRewards::crystals(store());
}

void demoSource::grantLife() {
    AdRewards::revive(store(), reviveChecked);
}

void demoSource::grantDouble() {
    // Read after the video, unlike the revive count, so the addition starts from what is stored at
    // the moment of the grant.
    rewardedChecked = store().getInt(keys::RewardChecked);
    AdRewards::doubleCoins(store(), stage, rewardedChecked);
}
