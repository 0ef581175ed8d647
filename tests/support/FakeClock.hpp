#pragma once
#include "platform/services/Clock.hpp"
#include "platform/services/LocalTime.hpp"

namespace testing_support {

// A clock that reads what the test sets.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(uint64_t start = platform::LocalTime::fromCivil(2026, 6, 1, 12, 0, 0))
        : ticks(start) {}
    uint64_t now() const override { return ticks; }
    void addSeconds(double s) { ticks += static_cast<uint64_t>(s * platform::LocalTime::ticksPerSecond); }

    uint64_t ticks;
};

}  // namespace testing_support
