/*
 * Turns SDL finger events into touch begins and ends for each finger, and into pointer moves for
 * the first finger alone.
 */
#include "platform/render/TouchTracker.hpp"

#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"

namespace platform {

void TouchTracker::fingerEvent(const SDL_TouchFingerEvent& e, glm::vec2 point, Input& input, Log& log) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            if (!sawTouch_) {
                sawTouch_ = true;
                input.setDevice(DeviceKind::Touch);
                log.info("Touch input seen: playing as a touch device");
            }
            // Only a finger landing when none is down becomes primary; if it lifts first, the
            // remaining ones do not take over.
            if (fingers_++ == 0) {
                havePrimary_ = true;
                primary_ = e.fingerId;
            }
            input.touchBegin(static_cast<long long>(e.fingerId), point);
            break;
        case SDL_FINGERMOTION:
            if (havePrimary_ && e.fingerId == primary_) input.pointerMove(point);
            break;
        case SDL_FINGERUP:
            // An unmatched finger-up must not push the count below zero.
            if (fingers_ > 0) --fingers_;
            if (fingers_ == 0) havePrimary_ = false;
            input.touchEnd(static_cast<long long>(e.fingerId), point);
            break;
        default:
            break;
    }
}

}  // namespace platform
