/*
 * Maps a control's layout pixels to where they appear in the window. of() collects the two
 * rectangles and the turns once, and apply() then replays them for each point: stretch first,
 * turns after.
 */
#include "platform/render/ControlTransform.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasMetrics.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

// The angle by which the rotated x axis has swung in the xy plane.
float zAngle(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

}  // namespace

Rect toPixels(const Rect& r, const CanvasMetrics& m) {
    return Rect{m.toWindow(r.pos), r.size * m.scale};
}

ControlTransform ControlTransform::of(const RectTransform& rt, const CanvasMetrics& m) {
    ControlTransform t;
    t.layout = toPixels(rt.rect(), m);
    t.drawn = toPixels(rt.drawnRect(), m);
    for (const SceneObject* o = &rt.object(); o; o = o->parent()) {
        // The walk ends at the nearest canvas, whose own turn is left out.
        if (o->get<Canvas>()) break;
        const auto* r = o->get<RectTransform>();
        if (!r) continue;
        const float a = zAngle(o->localRotation);
        if (std::abs(a) < 1e-5f) continue;
        // Innermost turn first; apply() depends on this order.
        t.turns.push_back({m.toWindow(r->drawnRect().at(r->pivot)), std::cos(a), std::sin(a)});
    }
    return t;
}

glm::vec2 ControlTransform::apply(glm::vec2 p) const {
    // A layout side of zero length keeps factor 1 instead of dividing by zero.
    const glm::vec2 k{layout.size.x > 0.0f ? drawn.size.x / layout.size.x : 1.0f,
                      layout.size.y > 0.0f ? drawn.size.y / layout.size.y : 1.0f};
    glm::vec2 q = drawn.pos + (p - layout.pos) * k;
    // Positive turns are counter-clockwise on screen; the canvas is y down.
    for (const Turn& t : turns) {
        const glm::vec2 d = q - t.pivot;
        q = t.pivot + glm::vec2{d.x * t.c + d.y * t.s, -d.x * t.s + d.y * t.c};
    }
    return q;
}

}  // namespace platform
