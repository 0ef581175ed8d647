#pragma once
#include <cstdint>
#include <cstring>

namespace platform {

// The float's bit pattern (what std::bit_cast gives; the web build's libc++ lacks it).
inline uint32_t floatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace platform
