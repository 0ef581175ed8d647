#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Floats as text and back, in the C locale, with what both toolchains have (the web build's libc++
// has no floating-point to_chars or from_chars).
class FloatText {
public:
    // The shortest text that reads back as exactly `value` ("0.3", "1e+10", "inf").
    static std::string shortest(float value);
    // The whole of `text` as a float, as std::from_chars reads it: no leading space or '+', no hex
    // form, nothing left over. Nothing when it is not such a number.
    static std::optional<float> parse(std::string_view text);
};

}  // namespace platform
