/*
 * Adds up unscaled frame time and removes its own object once the total reaches the set seconds.
 */
#include "platform/ui/SaveNotice.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace platform {

void SaveNotice::fields(Fields<SaveNotice>& f) {
    f("seconds", &SaveNotice::seconds);
}

void SaveNotice::frameTick() {
    shown_ += time().unscaledDeltaTime;
    if (shown_ >= seconds) object().remove();
}

}  // namespace platform
