/*
 * Reads device time and adds a fixed offset.
 */
#include "platform/services/SystemClock.hpp"

#include "platform/services/LocalTime.hpp"

namespace platform {

// Unsigned wraparound carries an earlier start: start 100 at device time 130 stores -30, so device
// time 150 reads 120.
SystemClock::SystemClock(uint64_t start) : offset_(static_cast<int64_t>(start - LocalTime::now())) {}

uint64_t SystemClock::now() const {
    return LocalTime::now() + static_cast<uint64_t>(offset_);
}

}  // namespace platform
