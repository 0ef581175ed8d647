#pragma once
#include <cstdint>

// One state of the jump search: the character's height and speed after a frame, the comet risk it
// ran, and the rest in one word, so that a state copies in four moves.
struct PlanState {
    float y, vy;
    // Chance of meeting a comet already in flight, summed over frames: not part of what makes
    // states equal.
    float risk;
    // On the ground, the key held last frame, inside a piece-change area, presses since the
    // character last stood still on ground (plus one), jumps left, and presses so far (not part of
    // what makes states equal). The low eleven bits are what merging compares besides height and
    // speed.
    uint32_t bits;
    static constexpr uint32_t kPlanet = 1, kPressedLast = 2, kInExit = 4;
    bool isPlanet() const { return bits & kPlanet; }
    bool pressedLast() const { return bits & kPressedLast; }
    bool inExit() const { return bits & kInExit; }
    void set(uint32_t flag, bool on) { bits = on ? bits | flag : bits & ~flag; }
    int airPresses() const { return static_cast<int>(bits >> 3 & 0xFF) - 1; }
    void setAirPresses(int n) { bits = (bits & ~(0xFFu << 3)) | (static_cast<uint32_t>(n + 1) & 0xFF) << 3; }
    int jumps() const { return static_cast<signed char>(bits >> 11 & 0xFF); }
    void setJumps(int n) { bits = (bits & ~(0xFFu << 11)) | (static_cast<uint32_t>(n) & 0xFF) << 11; }
    int presses() const { return static_cast<int>(bits >> 19 & 0xFF); }
    void setPresses(int n) { bits = (bits & ~(0xFFu << 19)) | (static_cast<uint32_t>(n) & 0xFF) << 19; }
};
