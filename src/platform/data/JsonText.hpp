#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Reads JSON text from a file someone else may have written: every fault is an error message, never
// an exception that escapes or a stack that overflows.
class JsonText {
public:
    // Arrays and objects nested deeper than this are refused; the game's own data stays below 20.
    static constexpr int maxDepth = 256;

    // The parsed value, or nothing with `error` set to where and what: text that is not JSON, a
    // number beyond a double (1e999), nesting deeper than maxDepth. `comments` allows // and /* */.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error, bool comments);
};

}  // namespace platform
