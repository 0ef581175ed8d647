#include "platform/ui/CanvasMetrics.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasMetrics CanvasMetrics::forWindow(glm::vec2 pixels) {
    CanvasMetrics m;
    // A minimised window reports 0 x 0; keep the last sane layout rather than dividing by zero.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f) || !std::isfinite(pixels.x) || !std::isfinite(pixels.y))
        return m;
    m.windowPixels = pixels;
    m.scale = std::min(pixels.x / reference.x, pixels.y / reference.y);
    m.size = pixels / m.scale;
    return m;
}

CanvasMetrics CanvasMetrics::forCanvasSize(glm::vec2 logical) {
    CanvasMetrics m;
    const auto sane = [](float v) { return std::isfinite(v) ? std::max(v, 1.0f) : 1.0f; };
    m.size = {sane(logical.x), sane(logical.y)};
    m.scale = 1.0f;
    m.windowPixels = m.size;
    return m;
}

}  // namespace platform
