#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Rect.hpp"

namespace platform {

class RectTransform;
struct CanvasMetrics;

// A control's way from layout pixels to the screen: the layout rectangle stretched onto the drawn
// one (the objects' scale), then the turns about z of it and its ancestors, each about its pivot.
struct ControlTransform {
    Rect layout;  // window pixels
    Rect drawn;   // window pixels
    struct Turn {
        glm::vec2 pivot;
        float c, s;  // cosine and sine of the turn
    };
    std::vector<Turn> turns;

    // The control's transform in a window of these metrics.
    static ControlTransform of(const RectTransform& rt, const CanvasMetrics& m);
    // A layout pixel -> the screen pixel it is drawn at.
    glm::vec2 apply(glm::vec2 p) const;
};

// A canvas rectangle in window pixels.
Rect toPixels(const Rect& r, const CanvasMetrics& m);

}  // namespace platform
