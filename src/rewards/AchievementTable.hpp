#pragma once
#include <cstdint>

namespace platform {
class Store;
}

// The 25 achievements: entries 0 to 23 each watch a saved counter against a threshold; entry 24
// is complete when all the others are. The achievements screen and the menu's badge both judge
// by this one rule, so the badge is right wherever it stands.
class AchievementTable {
public:
    static constexpr int count = 25;
    // The entry that counts the others.
    static constexpr int allIndex = 24;

    struct Entry {
        const char* key;  // saved 32-bit counter
        int32_t threshold;
    };
    // Entry i of 0..23.
    static const Entry& entry(int i);

    // The counter has reached the threshold (at least: counters move while the screen is closed).
    static bool reached(int32_t value, int32_t threshold) { return value >= threshold; }
    // Entry i (0..24) is complete by the saved counters.
    static bool complete(const platform::Store& store, int i);
    // Its reward has been taken ("TakeAcheiveNo" + i is 1).
    static bool taken(const platform::Store& store, int i);
    // Some complete entry's reward is still to be taken.
    static bool rewardWaiting(const platform::Store& store);
    // The percentage shown for value of threshold: the nearest integer (halves to even), never
    // above 99 on an entry that is not complete, 100 on one that is, never below 0.
    static int percentShown(int32_t value, int32_t threshold, bool isComplete);
};
