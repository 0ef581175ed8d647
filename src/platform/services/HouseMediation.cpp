/*
 * Keeps one rewarded video loading or loaded, and replaces it when it closes.
 */
#include "platform/services/HouseMediation.hpp"

#include <algorithm>

namespace platform {

// A repeated call stores the new key but keeps a video that already exists.
void HouseMediation::initialize(const std::string& appKey, const std::vector<Format>& formats) {
    appKey_ = appKey;
    // Only rewarded videos are stood in for; the other formats are never shown.
    if (std::find(formats.begin(), formats.end(), Format::RewardedVideo) != formats.end() && !video_)
        loadNext();
}

void HouseMediation::loadNext() {
    video_ = ads_->createRewardedAd("mediation/" + appKey_);
    video_->load(RewardedAd::Request{});
}

bool HouseMediation::isRewardedVideoAvailable() const {
    return video_ && video_->isLoaded();
}

void HouseMediation::showRewardedVideo(std::function<void(bool watched)> done) {
    if (!isRewardedVideoAvailable()) {
        if (done) done(false);
        return;
    }
    // Holds the ad through show, since a close raised inside that call makes loadNext replace
    // video_.
    auto shown = video_;
    auto watched = std::make_shared<bool>(false);
    shown->onUserEarnedReward([watched](RewardedAd&, const RewardedAd::Reward&) { *watched = true; });
    shown->onClosed([this, watched, done] {
        // Loading starts before the callback, so a caller asking for availability there is
        // answered about the new video.
        loadNext();
        if (done) done(*watched);
    });
    shown->show();
}

}  // namespace platform
