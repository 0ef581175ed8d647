/*
 * Supplies one shared clock that reads 0 ticks, created on first use.
 */
#include "platform/services/Clock.hpp"

namespace platform {

namespace {
class NullClock final : public Clock {
public:
    uint64_t now() const override { return 0; }
};
}  // namespace

Clock& Clock::null() {
    static NullClock clock;
    return clock;
}

}  // namespace platform
