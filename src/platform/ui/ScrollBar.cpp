/*
 * Converts between a bar's value and the span of its handle. The handle travels only the part of
 * the bar it does not cover, so handleStart() scales the value by 1 - size and
 * valueForHandleStart() divides by the same amount.
 */
#include "platform/ui/ScrollBar.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

namespace {
float unit(float v) {
    // clamp passes NaN through, so non-finite input becomes 0 here.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

float ScrollBar::constrain(float v) const {
    return unit(v);
}

void ScrollBar::setSize(float s) {
    size = unit(s);
    layout();
}

float ScrollBar::clampedSize() const {
    return unit(size);
}

float ScrollBar::handleStart() const {
    return unit(value) * (1.0f - clampedSize());
}

float ScrollBar::valueForHandleStart(float fraction) const {
    const float travel = 1.0f - clampedSize();
    // With size 0.2 the travel is 0.8, so a start of 0.4 means value 0.5. A handle as long as the
    // bar has no travel and gives 0.
    return travel > 0.0f ? unit(fraction / travel) : 0.0f;
}

float ScrollBar::fractionAt(glm::vec2 p) const {
    const auto* rt = object().get<RectTransform>();
    if (!rt) return 0.0f;
    const Rect r = rt->rect();
    const int axis = direction == ScrollDirection::Horizontal ? 0 : 1;
    return r.size[axis] > 0.0f ? (p[axis] - r.pos[axis]) / r.size[axis] : 0.0f;
}

Rect ScrollBar::handleRect() const {
    const auto* rt = object().get<RectTransform>();
    if (!rt) return Rect{};
    Rect r = rt->rect();
    const int axis = direction == ScrollDirection::Horizontal ? 0 : 1;
    const float len = r.size[axis];
    r.pos[axis] += handleStart() * len;
    r.size[axis] = clampedSize() * len;
    return r;
}

void ScrollBar::layout() {
    RectTransform* h = handle.get();
    if (!h) return;
    const int axis = direction == ScrollDirection::Horizontal ? 0 : 1;
    const int across = 1 - axis;
    // Only anchors are written; the handle's sizeDelta still adds to its size.
    h->anchorMin[axis] = handleStart();
    h->anchorMax[axis] = handleEnd();
    h->anchorMin[across] = 0.0f;
    h->anchorMax[across] = 1.0f;
}

void ScrollBar::onCreate() {
    value = unit(value);
    size = unit(size);
    layout();
}

}  // namespace platform
