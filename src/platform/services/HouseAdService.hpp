#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/services/AdService.hpp"

namespace platform {

class HouseRewardedAd;

// A rewarded-ad service that needs no network: its ads load in a moment and show the game's own
// card (scenes/templates/adCard.json) over the whole screen with a countdown. Watching to the end
// earns the reward; the card's close button ends it early with nothing earned. Time is counted in
// the engine's frames, so headless runs repeat exactly.
class HouseAdService final : public AdService, public EngineSystem {
public:
    // How long an ad takes to load, seconds of real frame time.
    static constexpr double loadSeconds = 0.3;

    // Counts time with `engine`'s frames from now on.
    explicit HouseAdService(Engine& engine);
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    void initialize(std::function<void()> done) override;
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string& unitId) override;

    // Real seconds of frames since the service began.
    double seconds() const { return seconds_; }
    // Covers the live scene with the card for `ad`; without a scene or a card, the ad closes unwatched.
    void showCard(const std::shared_ptr<HouseRewardedAd>& ad);

    void lateFrame(Scene&, float unscaledDt) override { seconds_ += unscaledDt; }

private:
    Engine* engine_;
    double seconds_ = 0.0;
};

}  // namespace platform
