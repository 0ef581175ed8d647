#pragma once
#include <glm/vec2.hpp>

namespace platform {

// How the user-interface canvas sits in the window.
// The reference canvas is 1080 x 1920 (portrait). The logical canvas keeps the window's aspect:
// scale = min(windowW / 1080, windowH / 1920) and size = window / scale, so one side equals the
// reference and the other is at least as long. The reference area is centred in the logical canvas:
// a reference point p (Input's pointer position, script taps) is the logical point p + offset(),
// offset() = (size - reference) / 2. Controls are laid out and hit-tested in logical units.
struct CanvasMetrics {
    static constexpr glm::vec2 reference{1080.0f, 1920.0f};

    glm::vec2 size{1080.0f, 1920.0f};          // logical canvas size, canvas units
    float scale = 1.0f;                        // window pixels per canvas unit
    glm::vec2 windowPixels{1080.0f, 1920.0f};  // drawable size the metrics were made for, pixels

    // Metrics for a drawable of this size in pixels; a degenerate size (<= 0) gives the reference canvas.
    static CanvasMetrics forWindow(glm::vec2 pixels);
    // Metrics for a logical canvas of this size (scale 1); sizes below 1 unit are raised to 1.
    static CanvasMetrics forCanvasSize(glm::vec2 logical);

    // Logical canvas point minus reference point.
    glm::vec2 offset() const { return (size - reference) * 0.5f; }
    // Reference point (1080 x 1920 space) -> logical canvas point.
    glm::vec2 fromReference(glm::vec2 p) const { return p + offset(); }
    // Logical canvas point -> reference point.
    glm::vec2 toReference(glm::vec2 p) const { return p - offset(); }
    // Window pixel -> logical canvas point.
    glm::vec2 fromWindow(glm::vec2 pixel) const { return pixel / scale; }
    // Logical canvas point -> window pixel.
    glm::vec2 toWindow(glm::vec2 p) const { return p * scale; }
};

}  // namespace platform
