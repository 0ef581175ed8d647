#include "run/CometWarning.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "run/PlayerMovement.hpp"
#include "state/Keys.hpp"

void CometWarning::fields(platform::Fields<CometWarning>& f) {
    f("comet", &CometWarning::comet);
    f("view", &CometWarning::view);
    f("marker", &CometWarning::marker);
    f("sound", &CometWarning::sound);
    f("margin", &CometWarning::margin);
    f("clearTop", &CometWarning::clearTop);
}

bool CometWarning::entryPoint(glm::vec2 at, glm::vec2 direction, glm::vec2 centre, glm::vec2 half,
                              glm::vec2& entry) {
    const glm::vec2 lo = centre - half, hi = centre + half;
    // A point exactly on the border counts as inside.
    if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) return false;
    // The ray's way through the rectangle, one axis at a time.
    float enter = 0.0f, leave = std::numeric_limits<float>::infinity();
    // The path is inside the rectangle from the latest axis entry to the earliest axis exit. From
    // (10, 8) along (-1, -1) towards a rectangle from -4 to 4 on both axes, x is inside for t 6 to
    // 14 and y for 4 to 12, so enter is 6, leave is 12 and the entry point is (4, 2).
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement on this axis the division below would be by zero; the point is either
        // within this axis's range for good or misses.
        if (direction[axis] == 0.0f) {
            if (at[axis] < lo[axis] || at[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - at[axis]) / direction[axis];
        float t1 = (hi[axis] - at[axis]) / direction[axis];
        // A negative direction reaches the high side first, which leaves t0 and t1 in reverse
        // order.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Also rejects a rectangle behind the comet: its leave is negative while enter starts at 0.
    if (enter > leave) return false;
    entry = at + direction * enter;
    return true;
}

bool CometWarning::runGoesOn() {
    if (time().scale == 0.0f) return false;
    if (!player_) {
        if (auto* found = scene().findComponent<PlayerMovement>()) player_.reset(found);
    }
    const PlayerMovement* pm = player_.get();
    return !pm || (pm->object().activeInHierarchy() && pm->health > 0.0f);
}

void CometWarning::frameTick() {
    if (!comet || !view || !marker) return;
    if (!markerRect_ || &markerRect_->object() != marker.get())
        markerRect_.reset(marker->get<platform::RectTransform>());
    if (!canvas_) {
        const auto* own = object().get<platform::RectTransform>();
        canvas_.reset(own ? own->canvas() : nullptr);
    }
    platform::RectTransform* rt = markerRect_.get();
    const platform::Canvas* canvas = canvas_.get();
    if (!rt || !canvas) return;

    // The canvas has the window's aspect, so the camera's view for it is the view on screen.
    const glm::vec2 size = canvas->size;
    const platform::CameraView v = view->view(size);
    const glm::vec3 eye = view->object().position();
    const glm::vec3 at = comet->position();
    glm::vec2 entry{0.0f};
    // Hidden comets fly nowhere; a comet in view is its own warning. Once the run stops (the
    // character is dead or gone, or game time stands still on a panel) nothing is announced.
    const bool show = runGoesOn() && comet->activeInHierarchy() && v.pixelsPerUnit > 0.0f &&
                      entryPoint({at.x, at.y}, {-1.0f, -1.0f}, {eye.x, eye.y}, v.halfExtent, entry);
    if (show) {
        const glm::vec2 p{size.x * 0.5f + (entry.x - eye.x) * v.pixelsPerUnit,
                          size.y * 0.5f - (entry.y - eye.y) * v.pixelsPerUnit};
        const float mx = std::min(margin, size.x * 0.5f), my = std::min(margin, size.y * 0.5f);
        glm::vec2 place{std::clamp(p.x, mx, size.x - mx), std::clamp(p.y, my, size.y - my)};
        // Down and to the left along the flight (the canvas's y runs down) until the marker's top
        // is below the band.
        const float below = clearTop + rt->sizeDelta.y * 0.5f - place.y;
        if (below > 0.0f) place = {std::max(mx, place.x - below), place.y + below};
        // Two comets coming in at one place: the later marker moves on along its own way (down and
        // to the left) just far enough to clear the other one's.
        // The markers pulse up to a fifth larger.
        const glm::vec2 extent = rt->sizeDelta * 1.2f;
        for (CometWarning* other : scene().findAllCached<CometWarning>()) {
            if (other == this) break;
            const platform::RectTransform* o = other->markerRect_.get();
            if (!other->warning_ || !o) continue;
            const glm::vec2 q = o->anchoredPosition;
            if (std::abs(place.x - q.x) >= extent.x || std::abs(place.y - q.y) >= extent.y) continue;
            float step = std::numeric_limits<float>::infinity();
            for (const float t : {place.x - q.x + extent.x, place.x - q.x - extent.x,
                                  q.y - place.y + extent.y, q.y - place.y - extent.y})
                if (t > 0.0f) step = std::min(step, t);
            place = {std::max(mx, place.x - step), std::min(size.y - my, place.y + step)};
            // Against the left edge it can only go down.
            if (std::abs(place.x - q.x) < extent.x && std::abs(place.y - q.y) < extent.y)
                place.y = std::min(size.y - my, q.y + extent.y);
        }
        rt->anchoredPosition = place;
        if (!warning_ && sound && store().getInt(keys::FxIndex) == 1) sound->play();
    }
    if (show != warning_ || marker->activeSelf() != show) marker->setActive(show);
    warning_ = show;
}

void CometWarning::onHide() {
    if (marker) marker->setActive(false);
    warning_ = false;
}
