#pragma once
#include <cstdint>

namespace platform {

// The local date and time, in LocalTime ticks (100 ns since 1 January of the year 1, local clock).
class Clock {
public:
    virtual ~Clock() = default;
    // Ticks now.
    virtual uint64_t now() const = 0;

    // A clock that always reads 0 (the year 1): used when none is registered.
    static Clock& null();
};

}  // namespace platform
