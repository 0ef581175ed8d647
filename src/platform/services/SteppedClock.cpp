#include "platform/services/SteppedClock.hpp"

#include <cmath>

#include "platform/services/LocalTime.hpp"

namespace platform {

void SteppedClock::advance(double seconds) {
    if (!(seconds > 0.0)) return;
    const double ticks = seconds * static_cast<double>(LocalTime::ticksPerSecond) + carry_;
    const double whole = std::floor(ticks);
    carry_ = ticks - whole;
    ticks_ += static_cast<uint64_t>(whole);
}

}  // namespace platform
