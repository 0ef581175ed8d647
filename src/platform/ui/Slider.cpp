/*
 * Maps a value in a range to a 0..1 share and back, and places the fill and handle by that share.
 * The bounds are read through lowValue() and highValue(), so swapped limits still work and the low
 * end stays at the left.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"

namespace platform {

float Slider::lowValue() const {
    return std::min(minValue, maxValue);
}
float Slider::highValue() const {
    return std::max(minValue, maxValue);
}

float Slider::constrain(float v) const {
    float lo = lowValue(), hi = highValue();
    if (wholeNumbers) {
        // Only whole numbers inside the range are reachable; an empty set keeps the plain range.
        const float wlo = std::ceil(lo), whi = std::floor(hi);
        // A range of 0.5..3.7 narrows to 1..3. For 0.2..0.8 the ends become 1 and 0, so the plain
        // range stays and 0.6 rounds to 1, then clamps to 0.8.
        if (wlo <= whi) {
            lo = wlo;
            hi = whi;
        }
        v = std::nearbyint(v);  // default rounding mode: halves to even
    }
    return std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    const float lo = lowValue(), hi = highValue();
    // Written as a negation so that a NaN bound also lands here.
    if (!(hi > lo)) return 0.0f;
    return std::clamp((value - lo) / (hi - lo), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    const float lo = lowValue(), hi = highValue();
    setValue(lo + std::clamp(n, 0.0f, 1.0f) * (hi - lo));
}

Rect Slider::trackRect() const {
    if (RectTransform* h = handle.get()) {
        // The handle's anchors are fractions of this rectangle, so dragging over the same strip
        // keeps the handle under the pointer.
        for (SceneObject* a = h->object().parent(); a; a = a->parent())
            if (auto* rt = a->get<RectTransform>()) return rt->rect();
    }
    if (auto* rt = object().get<RectTransform>()) return rt->rect();
    return Rect{};
}

void Slider::layout() {
    const float n = normalizedValue();
    if (RectTransform* f = fill.get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = n;
    }
    if (RectTransform* h = handle.get()) {
        h->anchorMin.x = n;
        h->anchorMax.x = n;
    }
}

void Slider::onCreate() {
    if (minValue > maxValue)
        log().error("Slider \"" + object().name + "\": minValue " + std::to_string(minValue) +
                    " is above maxValue " + std::to_string(maxValue) + "; using the range between them");
    // Clamping alone would let NaN through.
    value = std::isfinite(value) ? constrain(value) : lowValue();
    layout();
}

}  // namespace platform
