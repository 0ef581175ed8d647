/*
 * Lays out copies of one panel in a row and lets the content settle on the nearest. onStart
 * records, for each panel, the content position that brings it into place. physicsTick then picks
 * the nearest panel, scales the panels by distance and, unless scrolling is on or the glide is
 * fast, eases the content towards it. The panel arrays share one index, so they must keep the same
 * length.
 */
#include "menus/SnapScrolling.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace {
// The engine's ease between two values: t clamped to 0..1, then 3t^2 - 2t^3.
float smoothStep(float from, float to, float t) {
    // The clamp prevents overshoot: a large speed times the step lands exactly on `to`. With t =
    // 0.25 the eased value is 0.15625, about a sixth of the way.
    t = std::clamp(t, 0.0f, 1.0f);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return from + (to - from) * t;
}
}  // namespace

void SnapScrolling::fields(platform::Fields<SnapScrolling>& f) {
    f("panCount", &SnapScrolling::panCount);
    f("panOffset", &SnapScrolling::panOffset);
    f("snapSpeed", &SnapScrolling::snapSpeed);
    f("scaleOffset", &SnapScrolling::scaleOffset);
    f("scaleSpeed", &SnapScrolling::scaleSpeed);
    f("panPrefab", &SnapScrolling::panPrefab);
    f("scrollRect", &SnapScrolling::scrollRect);
    f.op("Scrolling", &SnapScrolling::Scrolling);
}

void SnapScrolling::onStart() {
    contentRect.reset(object().get<platform::RectTransform>());
    // A negative count becomes 0 before the conversion to an unsigned size.
    const size_t n = static_cast<size_t>(std::max(panCount, 0));
    // The arrays are sized before the prefab test, so physicsTick can index them even when no
    // panel was made.
    instPans.assign(n, {});
    pansPos.assign(n, glm::vec2(0.0f));
    pansScale.assign(n, glm::vec2(1.0f));
    if (!panPrefab) return;
    for (size_t i = 0; i < n; ++i) {
        platform::SceneObject& panel = scene().spawn(panPrefab, object());
        instPans[i].reset(&panel);
        auto* rt = panel.get<platform::RectTransform>();
        // The first panel stays where it was spawned, with target 0.
        if (i == 0 || !rt) continue;
        const auto* prev = instPans[i - 1] ? instPans[i - 1]->get<platform::RectTransform>() : nullptr;
        const float prevX = prev ? prev->anchoredPosition.x : 0.0f;
        rt->anchoredPosition = {prevX + rt->sizeDelta.x + static_cast<float>(panOffset),
                                rt->anchoredPosition.y};
        // The content moves left as far as the panel lies right, hence the sign. With the first
        // panel at 0, width 300 and offset 50, panels sit at 350 and 700 and their targets are
        // -350 and -700.
        pansPos[i] = -rt->anchoredPosition;
    }
}

void SnapScrolling::physicsTick() {
    // With no panels, front() and back() below would be undefined.
    if (!contentRect || pansPos.empty()) return;
    platform::ScrollView* view = scrollRect.get();
    const float x = contentRect->anchoredPosition.x;
    // At or beyond either end panel the content stops gliding.
    if (view && !isScrolling && (x >= pansPos.front().x || x <= pansPos.back().x)) view->inertia = false;

    const float dt = time().fixedStep;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pansPos.size(); ++i) {
        const float dist = std::abs(x - pansPos[i].x);
        // The strict comparison lets the lower index win when two panels are equally near.
        if (dist < nearest) {
            nearest = dist;
            selectedPanID = static_cast<int>(i);
        }
        // At distance 0 the division gives infinity, which the clamp turns into 1.
        const float s = std::clamp(scaleOffset * (1.0f / (dist / static_cast<float>(panOffset))), 0.5f, 1.0f);
        platform::SceneObject* panel = instPans[i].get();
        if (!panel) continue;
        // The target scale lies between 0.8 and 1.3. With scaleOffset 1 and panOffset 50, a panel
        // 80 units away gets s = 0.625 and heads for 0.925.
        const glm::vec2 now{smoothStep(panel->localScale.x, s + 0.3f, scaleSpeed * dt),
                            smoothStep(panel->localScale.y, s + 0.3f, scaleSpeed * dt)};
        pansScale[i] = now;
        panel->localScale = {now.x, now.y, 0.0f};
    }

    const float v = view ? std::abs(view->velocity.x) : 0.0f;
    if (view && v < 400.0f && !isScrolling) view->inertia = false;
    // Snapping waits for scrolling to end and the glide to slow to 400; without a view the speed
    // counts as 0.
    if (v > 400.0f || isScrolling) return;
    contentVector.x = smoothStep(x, pansPos[static_cast<size_t>(selectedPanID)].x, snapSpeed * dt);
    contentRect->anchoredPosition = {contentVector.x, contentVector.y};
}

void SnapScrolling::Scrolling(bool scroll) {
    isScrolling = scroll;
    // physicsTick switches inertia off, so new scrolling has to switch it on again. When scrolling
    // ends it is left on, which lets the content glide until it slows.
    if (scroll && scrollRect) scrollRect->inertia = true;
}
