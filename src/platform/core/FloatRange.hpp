#pragma once
#include <cmath>
#include <limits>

namespace platform {

// True when `d` becomes a finite float: it rounds to at most the largest float. The largest float's
// own shortest decimal form ("3.4028235e+38") lies a little above it as a double, and still fits.
inline bool fitsFloat(double d) {
    constexpr double most = static_cast<double>(std::numeric_limits<float>::max());
    // Half a unit in the last place of the largest float (2^104 / 2): from there on it rounds to infinity.
    return std::isfinite(d) && std::abs(d) < most + 0x1p103;
}

}  // namespace platform
