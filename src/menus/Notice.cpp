/*
 * Show() loads a countdown and activates the object; frameTick runs it down in unscaled time and
 * deactivates the object at zero.
 */
#include "menus/Notice.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

void Notice::fields(platform::Fields<Notice>& f) {
    f("seconds", &Notice::seconds);
    f.op("Show", &Notice::Show);
}

void Notice::Show() {
    left_ = seconds;
    object().setActive(true);
}

void Notice::frameTick() {
    left_ -= time().unscaledDeltaTime;
    if (left_ <= 0.0f) object().setActive(false);
}
