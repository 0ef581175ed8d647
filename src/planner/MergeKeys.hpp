#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "planner/PlanState.hpp"

// The key the states of one frame merge by: height and speed, each to a quantum, and the low 11
// bits of the state's bits. Nearly equal states merge; of two that differ only in jumps left, the
// one with more wins.
class MergeKeys {
public:
    // One state's key.
    static uint64_t of(const PlanState& s);
    // The keys of the first n states (rounded up to four; the lists have room for them), worked out
    // four at a time. They agree with of() for every height and speed below 1e9 merge steps.
    static void ofFour(const PlanState* states, uint64_t* key, size_t n);

    // std::lround for floats, without the library call: the search rounds a few times per state.
    static long roundHalfAway(float x) {
        if (!(std::abs(x) < 1e9f)) return std::lround(x);
        const long whole = static_cast<long>(x);           // towards zero
        const float part = x - static_cast<float>(whole);  // exact for floats this small
        return whole + static_cast<long>(part >= 0.5f) - static_cast<long>(part <= -0.5f);
    }
};
