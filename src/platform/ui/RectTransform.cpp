/*
 * Resolves anchors into canvas rectangles by recursion: rect() asks parentRect(), which finds the
 * nearest ancestor carrying a Canvas or RectTransform and calls its rect() in turn. Nothing is
 * stored, so each call walks the parents again and sees their current anchors. drawnRect() starts
 * from that layout and adds scale.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasMetrics.hpp"

namespace platform {

Rect RectTransform::parentRect() const {
    for (SceneObject* a = object().parent(); a; a = a->parent()) {
        if (auto* c = a->get<Canvas>()) return c->rect();
        if (auto* rt = a->get<RectTransform>()) return rt->rect();
        // An object without a RectTransform is a container spanning its own parent.
    }
    return Rect{{0.0f, 0.0f}, CanvasMetrics::reference};
}

Rect RectTransform::rect() const {
    if (auto* c = object().get<Canvas>()) return c->rect();
    const Rect p = parentRect();
    const glm::vec2 a0 = p.at(anchorMin);
    const glm::vec2 a1 = p.at(anchorMax);
    const glm::vec2 size = glm::max(a1 - a0 + sizeDelta, glm::vec2(0.0f));
    // Stretch example on one axis: parent 0..200, anchors 0 and 1, sizeDelta -20, pivot 0.5 give
    // size 180, pivot at 100 and a left edge at 10.
    const glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    return Rect{pivotPos - size * pivot, size};
}

glm::vec2 RectTransform::pivotPoint() const {
    const Rect r = rect();
    return r.at(pivot);
}

Rect RectTransform::drawnRect() const {
    glm::vec2 lo = rect().pos;
    glm::vec2 hi = lo + rect().size;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (o->get<Canvas>()) break;
        const auto* rt = o->get<RectTransform>();
        if (!rt) continue;
        const glm::vec2 s{o->localScale.x, o->localScale.y};
        const glm::vec2 piv = rt->pivotPoint();
        // Scales innermost first, about each layout pivot: 0..100 with pivot 50 and scale 0.5
        // becomes 25..75.
        lo = piv + (lo - piv) * s;
        hi = piv + (hi - piv) * s;
    }
    // A negative scale mirrors; keep the rectangle well formed.
    const glm::vec2 mn = glm::min(lo, hi);
    return Rect{mn, glm::max(lo, hi) - mn};
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (SceneObject* a = &object(); a; a = a->parent())
        if (auto* c = a->get<Canvas>()) found = c;
    return found;
}

}  // namespace platform
