#pragma once
#include <cstdint>
#include <limits>

// Balances and round counts have no upper bound in play, but a 32-bit counter must never wrap:
// a wrapped coin balance would turn a fortune into a debt.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

inline int32_t saturatingSub(int32_t a, int32_t b) {
    const int64_t diff = static_cast<int64_t>(a) - b;
    if (diff > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (diff < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(diff);
}
