/*
 * Shrinks a wanted window size by one common factor until both sides fit, then centres it on the
 * usable area.
 */
#include "platform/render/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

WindowPlacement WindowPlacement::fit(glm::ivec2 wanted, glm::ivec2 usableOrigin, glm::ivec2 usableSize) {
    WindowPlacement p;
    p.size = wanted;
    if (usableSize.x <= 0 || usableSize.y <= 0 || wanted.x <= 0 || wanted.y <= 0) {
        p.position = usableOrigin;
        return p;
    }
    // Wanting 540x960 on 1920x1000 gives min(1, 3.2, 0.9375), so the size is 506x900 and the
    // offset (707, 50).
    const double shrink = std::min({1.0, kShare * usableSize.x / static_cast<double>(wanted.x),
                                    kShare * usableSize.y / static_cast<double>(wanted.y)});
    if (shrink < 1.0) {
        // Rounded down, so the 90 % is never passed by a rounding.
        p.size = {std::max(1, static_cast<int>(std::floor(wanted.x * shrink))),
                  std::max(1, static_cast<int>(std::floor(wanted.y * shrink)))};
    }
    p.position = usableOrigin + (usableSize - p.size) / 2;
    return p;
}

}  // namespace platform
