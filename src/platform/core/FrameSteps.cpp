/*
 * Pays accumulated real time out as whole frames.
 */
#include "platform/core/FrameSteps.hpp"

#include <algorithm>

namespace platform {

int FrameSteps::due(double elapsed) {
    owed_ += std::max(elapsed, 0.0);
    int frames = 0;
    while (owed_ >= kPeriod * 0.75 && frames < kMaxFrames) {
        owed_ -= kPeriod;
        ++frames;
    }
    // After 0.1 s, 4 of 6 frames run; the rest is dropped.
    if (owed_ >= kPeriod * 0.75) owed_ = 0.0;
    return frames;
}

}  // namespace platform
