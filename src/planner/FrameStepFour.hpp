#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "planner/FourLanes.hpp"
#include "planner/FrameStep.hpp"
#include "planner/PlanNode.hpp"
#include "planner/PlanState.hpp"

// Four flying states stepped through a frame at once, as columns of the vector unit: most states
// of a search fly through a frame touching nothing, with nothing to decide but whether to press.
[[gnu::always_inline]] inline bool FrameStep::four(const PlanNode* nodes, size_t first, PlanState* states,
                                                   int* froms, size_t& pending) const {
    const FrameStep& f = *this;
    // Rows (height, speed, risk, bits) turned into columns.
    Floats4 r0, r1, r2, r3;
    std::memcpy(&r0, &nodes[0].s, sizeof r0);
    std::memcpy(&r1, &nodes[1].s, sizeof r1);
    std::memcpy(&r2, &nodes[2].s, sizeof r2);
    std::memcpy(&r3, &nodes[3].s, sizeof r3);
    const Floats4 lo01 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Floats4 lo23 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Floats4 hi01 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Floats4 hi23 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    Floats4 y = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
    Floats4 vy = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
    Floats4 risk = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
    Ints4 bits = reinterpret_cast<Ints4>(__builtin_shufflevector(hi01, hi23, 2, 3, 6, 7));
    if (f.steps == 1) {
        // The step, as physics() takes it, out of reach of everything: off the ground, out of any
        // area (leaving one clears the piece, which is not for here).
        vy += f.fall;
        y += vy * f.h;
        const Ints4 touching = (y >= f.pose.reachLo) & (y <= f.pose.reachHi);
        const Ints4 leaving = surviveWins ? Ints4{} : bits & static_cast<int32_t>(PlanState::kInExit);
        if (anyOf(touching | leaving)) return false;
        bits &= ~static_cast<int32_t>(PlanState::kPlanet | PlanState::kInExit);
    } else if (anyOf(bits & static_cast<int32_t>(PlanState::kPlanet))) {
        return false;  // no step: only states off the ground already
    }
    for (const CometCourses::Threat* t = f.threats; t != f.threatsEnd; ++t) {
        const Ints4 in = (y > t->lo) & (y < t->hi);
        const Floats4 met = risk + t->chance;
        risk = reinterpret_cast<Floats4>((reinterpret_cast<Ints4>(met) & in) |
                                         (reinterpret_cast<Ints4>(risk) & ~in));
    }
    // Each state has a child with the key let go; with a press tried this frame, those with a jump
    // left, fewer air presses than the most and the key let go have one more, pressed.
    const Ints4 letGo = bits & ~static_cast<int32_t>(PlanState::kPressedLast);
    const Floats4 yv01 = __builtin_shufflevector(y, vy, 0, 4, 1, 5);
    const Floats4 yv23 = __builtin_shufflevector(y, vy, 2, 6, 3, 7);
    const auto asRows = [](Floats4 yv01, Floats4 yv23, Floats4 risk, Ints4 bits, Floats4* rows) {
        const Floats4 flags = reinterpret_cast<Floats4>(bits);
        const Floats4 rf01 = __builtin_shufflevector(risk, flags, 0, 4, 1, 5);
        const Floats4 rf23 = __builtin_shufflevector(risk, flags, 2, 6, 3, 7);
        rows[0] = __builtin_shufflevector(yv01, rf01, 0, 1, 4, 5);
        rows[1] = __builtin_shufflevector(yv01, rf01, 2, 3, 6, 7);
        rows[2] = __builtin_shufflevector(yv23, rf23, 0, 1, 4, 5);
        rows[3] = __builtin_shufflevector(yv23, rf23, 2, 3, 6, 7);
    };
    Floats4 rows[4];
    asRows(yv01, yv23, risk, letGo, rows);
    const int from = static_cast<int>(first) * 2;
    if (!f.airTry) {
        std::memcpy(states + pending, rows, sizeof rows);
        for (int k = 0; k < 4; ++k) froms[pending + static_cast<size_t>(k)] = from + 2 * k;
        pending += 4;
        return true;
    }
    // The jump as jump() makes it off the ground: up at the jump's speed, a jump fewer, an air
    // press and a press more (up to 255), the key held. Jumps left is a signed byte at bit 11.
    const Ints4 airPresses = (bits >> 3 & 0xFF) - 1;
    const Ints4 jumps = bits << 13 >> 24;
    const Ints4 press = (airPresses < f.maxAirPresses) &
                        ((bits & static_cast<int32_t>(PlanState::kPressedLast)) == 0) & (jumps >= 1);
    const Ints4 counted = ((bits >> 19 & 0xFF) < 255) & (1 << 19);
    const Ints4 pressedBits =
        (bits - (1 << 11) + (1 << 3) + counted) | static_cast<int32_t>(PlanState::kPressedLast);
    const Floats4 up = Floats4{} + f.jumpForce;
    Floats4 pressedRows[4];
    asRows(__builtin_shufflevector(y, up, 0, 4, 1, 5), __builtin_shufflevector(y, up, 2, 6, 3, 7), risk,
           pressedBits, pressedRows);
    // Every pressed child is written, and kept only where the press works: no branch to mispredict.
    for (int k = 0; k < 4; ++k) {
        std::memcpy(states + pending, &rows[k], sizeof rows[k]);
        froms[pending++] = from + 2 * k;
        std::memcpy(states + pending, &pressedRows[k], sizeof pressedRows[k]);
        froms[pending] = from + 2 * k + 1;
        pending += static_cast<size_t>(-press[k]);
    }
    return true;
}
