#include "planner/MergeKeys.hpp"

#include <cstring>

#include "planner/FourLanes.hpp"

namespace {

// Rounding half away from zero, four at a time, as roundHalfAway does for the heights and speeds a
// search meets (below 1e9 steps); anything wider, or not a number, comes out as 0.
Ints4 roundHalfAway4(Floats4 x) {
    const Ints4 inRange = (x < 1e9f) & (x > -1e9f);
    x = reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(x) & inRange);
    const Ints4 whole = __builtin_convertvector(x, Ints4);  // towards zero
    const Floats4 part = x - __builtin_convertvector(whole, Floats4);
    return whole - (part >= 0.5f) + (part <= -0.5f);  // a true comparison is -1
}

}  // namespace

void MergeKeys::ofFour(const PlanState* states, uint64_t* key, size_t n) {
    for (size_t c = 0; c < n; c += 4) {
        // Four states as rows (height, speed, risk, bits), turned into columns.
        Floats4 a, b, e, d;
        std::memcpy(&a, states + c, sizeof a);
        std::memcpy(&b, states + c + 1, sizeof b);
        std::memcpy(&e, states + c + 2, sizeof e);
        std::memcpy(&d, states + c + 3, sizeof d);
        const Floats4 ab = __builtin_shufflevector(a, b, 0, 4, 1, 5),
                      ed = __builtin_shufflevector(e, d, 0, 4, 1, 5);
        const Floats4 y = __builtin_shufflevector(ab, ed, 0, 1, 4, 5);
        const Floats4 vy = __builtin_shufflevector(ab, ed, 2, 3, 6, 7);
        const Floats4 last = __builtin_shufflevector(__builtin_shufflevector(a, b, 3, 7, 3, 7),
                                                     __builtin_shufflevector(e, d, 3, 7, 3, 7), 0, 1, 4, 5);
        const Ints4 flags = reinterpret_cast<Ints4>(last);
        const Ints4 qy = (roundHalfAway4(y / 0.02f) + (1 << 20)) & 0x1FFFFF;
        const Ints4 qv = (roundHalfAway4(vy / 0.1f) + (1 << 17)) & 0x3FFFF;
        // Height in bits 0-20, speed in 21-38, flags from 40: the low and high words, then paired.
        const Ints4 low = qy | qv << 21;
        const Ints4 high = qv >> 11 | (flags & 0x7FF) << 8;
        const Ints4 first = __builtin_shufflevector(low, high, 0, 4, 1, 5);
        const Ints4 second = __builtin_shufflevector(low, high, 2, 6, 3, 7);
        std::memcpy(key + c, &first, sizeof first);
        std::memcpy(key + c + 2, &second, sizeof second);
    }
}

uint64_t MergeKeys::of(const PlanState& s) {
    const auto qy = static_cast<uint64_t>(roundHalfAway(s.y / 0.02f) + (1 << 20)) & 0x1FFFFF;
    const auto qv = static_cast<uint64_t>(roundHalfAway(s.vy / 0.1f) + (1 << 17)) & 0x3FFFF;
    return qy | qv << 21 | uint64_t{s.bits & 0x7FF} << 40;
}
