/*
 * Converts floats through the C library: shortest tries rising print precision, parse screens out
 * forms strtof would accept.
 */
#include "platform/core/FloatText.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/core/FloatBits.hpp"

namespace platform {

std::string FloatText::shortest(float value) {
    char text[32];
    // Nine significant digits identify any finite float; 0.1f already matches at one.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Comparing bits keeps -0 apart from 0, which == would not.
        if (floatBits(std::strtof(text, nullptr)) == floatBits(value)) return text;
    }
    return text;  // a NaN with a payload: nine digits say what can be said
}

std::optional<float> FloatText::parse(std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    const char first = text.front();
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' ||
          first == 'n' || first == 'N'))
        return std::nullopt;
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    // strtof needs a terminating null, which a view may lack.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace platform
