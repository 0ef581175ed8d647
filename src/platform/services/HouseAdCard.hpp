#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

class HouseRewardedAd;

// The house ad's card over the whole screen (on the root of the spawned card): counts down in real time with
// the game paused behind it, then closes itself and reports the ad watched. Close() ends it early, unwatched.
class HouseAdCard final : public Component {
public:
    // Shows the whole seconds left.
    Ref<Text> countdown;
    // Length of the ad, seconds.
    float seconds = 5.0f;

    static void fields(Fields<HouseAdCard>& f);

    // Starts the countdown for `ad` and pauses game time until the card closes.
    void begin(const std::shared_ptr<HouseRewardedAd>& ad);
    // The close button: ends the ad now, with nothing earned.
    void Close();

private:
    void frameTick() override;
    void onRemove() override;
    void end(bool watched);
    void showLeft();

    std::weak_ptr<HouseRewardedAd> ad_;
    float left_ = 0.0f;
    float pausedScale_ = 1.0f;
    bool running_ = false;
};

}  // namespace platform
