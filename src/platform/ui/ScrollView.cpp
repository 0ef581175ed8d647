/*
 * Scrolls by shifting the content's anchoredPosition while the view's own rectangle stays put. A
 * drag sets the position directly from its start point, and step() then either measures the drag's
 * speed or, once released, glides on with it. Both paths end in boundsOffset(), which pulls
 * clamped content back inside. Each step reads the scroll bars before moving and writes them
 * after, with the last written values telling an outside change from the view's own.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"

namespace platform {

namespace {

void callAll(const std::vector<Binding>& bindings) {
    // The loop runs over a copy, so a call that edits the view's own list does not break the
    // iteration.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls) b.call();
}

// Normalized position along one axis: 0 = leading edges meet, 1 = trailing edges meet.
float normalizedAlong(const Rect& view, const Rect& content, int axis) {
    const float room = content.size[axis] - view.size[axis];
    if (room <= 0.0f) return 0.0f;
    // Example: a view at 0 of size 100 and content at -50 of size 300 leave room 200, so the
    // position is 0.25.
    return (view.pos[axis] - content.pos[axis]) / room;
}

}  // namespace

Rect ScrollView::viewRect() const {
    const auto* rt = object().get<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

float ScrollView::horizontalNormalizedPosition() const {
    const RectTransform* c = content.get();
    return c ? normalizedAlong(viewRect(), c->rect(), 0) : 0.0f;
}

float ScrollView::verticalNormalizedPosition() const {
    const RectTransform* c = content.get();
    return c ? normalizedAlong(viewRect(), c->rect(), 1) : 0.0f;
}

void ScrollView::setHorizontalNormalizedPosition(float n) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(n)) return;
    const Rect v = viewRect(), r = c->rect();
    const float room = r.size.x - v.size.x;
    if (room <= 0.0f) return;
    // Inverts normalizedAlong: n = 0.25 with room 200 wants the content's left edge 50 before the
    // view's, and the shift is that target minus the present edge. n is not clamped here; a
    // clamped view is corrected by the next step().
    moveContent({v.pos.x - n * room - r.pos.x, 0.0f});
}

void ScrollView::setVerticalNormalizedPosition(float n) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(n)) return;
    const Rect v = viewRect(), r = c->rect();
    const float room = r.size.y - v.size.y;
    if (room <= 0.0f) return;
    moveContent({0.0f, v.pos.y - n * room - r.pos.y});
}

void ScrollView::moveContent(glm::vec2 delta) {
    if (RectTransform* c = content.get()) c->anchoredPosition += delta;
}

glm::vec2 ScrollView::boundsOffset() const {
    const RectTransform* c = content.get();
    if (!c || movementType != MovementType::Clamped) return glm::vec2(0.0f);
    const Rect v = viewRect(), r = c->rect();
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that does not scroll stays where the scene put it.
        if (!(axis == 0 ? horizontal : vertical)) continue;
        if (r.size[axis] >= v.size[axis]) {
            // For a view 0..100 and content of size 300 the content's start may lie from -200 to
            // 0. Content dragged to 20 therefore yields -20.
            const float lo = v.pos[axis] + v.size[axis] - r.size[axis];
            const float hi = v.pos[axis];
            out[axis] = std::clamp(r.pos[axis], lo, hi) - r.pos[axis];
        } else {
            out[axis] = v.pos[axis] - r.pos[axis];
        }
    }
    return out;
}

void ScrollView::beginDrag(glm::vec2 pointer) {
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    dragStartPointer_ = pointer;
    dragStartContent_ = c->anchoredPosition;
    // Speed from an earlier glide must not leak into this drag's measurement. The bindings run
    // last, when the drag state is already complete.
    velocity = glm::vec2(0.0f);
    callAll(onBeginDrag);
}

void ScrollView::drag(glm::vec2 pointer) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    // Measured from the drag's start, not from the previous frame, so distance cut off by the
    // bounds does not build up and the content lines up with the pointer again when it returns.
    const glm::vec2 target = dragStartContent_ + (pointer - dragStartPointer_);
    if (horizontal) c->anchoredPosition.x = target.x;
    if (vertical) c->anchoredPosition.y = target.y;
    moveContent(boundsOffset());
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    // Cleared before the bindings run, so a repeated or nested call returns early and onEndDrag is
    // called once per drag.
    dragging_ = false;
    callAll(onEndDrag);
}

void ScrollView::onHide() {
    endDrag();
    focused_ = false;
    velocity = glm::vec2(0.0f);
    // Makes the first step after showing again record a fresh position before any speed is
    // measured.
    havePrev_ = false;
}

void ScrollView::applyScrollbarChanges() {
    // A bar moved by someone else (its own drag, or game code) since this view last wrote it.
    if (ScrollBar* b = horizontalScrollbar.get(); b && lastHBar_ >= 0.0f && b->value != lastHBar_)
        setHorizontalNormalizedPosition(b->value);
    if (ScrollBar* b = verticalScrollbar.get(); b && lastVBar_ >= 0.0f && b->value != lastVBar_)
        setVerticalNormalizedPosition(b->value);
}

void ScrollView::syncScrollbarsFromView() {
    const RectTransform* c = content.get();
    if (!c) return;
    const Rect v = viewRect(), r = c->rect();
    if (ScrollBar* b = horizontalScrollbar.get()) {
        b->setSize(r.size.x > 0.0f ? v.size.x / r.size.x : 1.0f);
        b->setValue(horizontalNormalizedPosition());
        // Reads the value back because the bar constrains what it is given; comparing with the
        // unconstrained number would look like an outside change on the next step.
        lastHBar_ = b->value;
    }
    if (ScrollBar* b = verticalScrollbar.get()) {
        b->setSize(r.size.y > 0.0f ? v.size.y / r.size.y : 1.0f);
        b->setValue(verticalNormalizedPosition());
        lastVBar_ = b->value;
    }
}

void ScrollView::step(float dt) {
    RectTransform* c = content.get();
    if (!c) return;
    // Must come before syncScrollbarsFromView(), which would overwrite a bar the user has just
    // moved.
    applyScrollbarChanges();
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = glm::vec2(0.0f);
    if (!horizontal) velocity.x = 0.0f;
    if (!vertical) velocity.y = 0.0f;

    if (!dragging_) {
        if (inertia && dt > 0.0f) {
            const float rate =
                std::isfinite(decelerationRate) ? std::clamp(decelerationRate, 0.0f, 1.0f) : 0.0f;
            // A power of dt makes the decay independent of frame rate: at 0.135, half a second
            // keeps about 0.367, and two such steps keep 0.135. With dt at 0 the velocity is left
            // as it is.
            const float keep = std::pow(rate, dt);
            for (int axis = 0; axis < 2; ++axis) {
                velocity[axis] *= keep;
                if (std::fabs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
            }
            moveContent(velocity * dt);
        } else if (!inertia) {
            velocity = glm::vec2(0.0f);
        }
        const glm::vec2 off = boundsOffset();
        moveContent(off);
        // Hitting an end stops the glide on that axis.
        if (off.x != 0.0f) velocity.x = 0.0f;
        if (off.y != 0.0f) velocity.y = 0.0f;
    } else if (inertia && dt > 0.0f && havePrev_) {
        // Smooth the drag speed so a release carries the recent motion, not one jittery frame.
        const glm::vec2 now = (c->anchoredPosition - prevContent_) / dt;
        // The weight grows with frame time: a 0.02 s frame moves the estimate a fifth of the way
        // to the new speed, and 0.1 s or more replaces it.
        velocity += (now - velocity) * std::min(dt * 10.0f, 1.0f);
    }
    prevContent_ = c->anchoredPosition;
    havePrev_ = true;
    syncScrollbarsFromView();
}

}  // namespace platform
