#pragma once
#include <cstdint>
#include <string>

#include "platform/log/Log.hpp"

// A balance read from the save: below 0 (a save edited or damaged elsewhere) it counts as 0, with a
// line in the log, so that no debt is played with.
inline int32_t savedBalance(int32_t stored, const char* key, platform::Log& log) {
    if (stored >= 0) return stored;
    log.error(std::string("Saved \"") + key + "\" is " + std::to_string(stored) + ", below 0; counted as 0");
    return 0;
}
