#include "platform/services/HouseAdCard.hpp"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/HouseRewardedAd.hpp"

namespace platform {

void HouseAdCard::fields(Fields<HouseAdCard>& f) {
    f("countdown", &HouseAdCard::countdown);
    f("seconds", &HouseAdCard::seconds);
    f.op("Close", &HouseAdCard::Close);
}

void HouseAdCard::begin(const std::shared_ptr<HouseRewardedAd>& ad) {
    ad_ = ad;
    left_ = seconds;
    // Everything behind the card waits for it, the revive ring too.
    pausedScale_ = time().scale;
    time().scale = 0.0f;
    running_ = true;
    showLeft();
}

void HouseAdCard::showLeft() {
    if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(left_ > 0.0f ? left_ : 0.0f)));
}

void HouseAdCard::frameTick() {
    // An ad nobody can see is not watched: the count waits for the window to come back.
    if (!running_ || !input().hasFocus()) return;
    left_ -= time().unscaledDeltaTime;
    showLeft();
    if (left_ <= 0.0f) end(true);
}

void HouseAdCard::Close() {
    if (running_) end(false);
}

void HouseAdCard::end(bool watched) {
    running_ = false;
    time().scale = pausedScale_;
    object().remove();
    if (auto ad = ad_.lock()) ad->finish(watched);
}

void HouseAdCard::onRemove() {
    // Gone with its scene while counting: nothing is earned, and nothing is told, since the
    // placements that listen end with the same scene.
    running_ = false;
}

}  // namespace platform
