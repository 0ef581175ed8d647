#pragma once
#include <cstdint>

#include "platform/services/Clock.hpp"

namespace platform {

// The device's local clock, optionally shifted so that it reads `start` at construction and then
// runs on in real time (a window run with --now).
class SystemClock final : public Clock {
public:
    SystemClock() = default;
    explicit SystemClock(uint64_t start);
    uint64_t now() const override;

private:
    int64_t offset_ = 0;  // ticks added to the device clock
};

}  // namespace platform
