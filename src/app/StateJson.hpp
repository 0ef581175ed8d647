#pragma once
#include <optional>
#include <string>

#include "platform/store/Store.hpp"

namespace app {

// The saved state as one JSON object: key -> number (integers and floats) or string (texts).
// Floats that JSON cannot hold (infinity, NaN) are left out, so the dump always loads back.
std::string dumpState(const platform::Store& store);
// Parses such an object; on a fault returns nothing and sets `error` (what and where).
std::optional<std::vector<std::pair<std::string, platform::StoreValue>>> parseState(const std::string& text,
                                                                                    std::string& error);

}  // namespace app
