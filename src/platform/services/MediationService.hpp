#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// An advertisement mediation service: one application key, videos from whichever network has one.
class MediationService {
public:
    enum class Format { RewardedVideo, Interstitial, OfferWall, Banner };

    virtual ~MediationService() = default;
    virtual void initialize(const std::string& appKey, const std::vector<Format>& formats) = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    // Shows a rewarded video if one is available; `done(watched)` follows on the main thread when it
    // closes (at once with false when there was none). watched is true only for a video seen to the end.
    virtual void showRewardedVideo(std::function<void(bool watched)> done) = 0;

    // No videos ever: used when none is registered.
    static MediationService& null();
};

}  // namespace platform
