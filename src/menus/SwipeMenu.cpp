/*
 * Each frame the children are spaced evenly over 0..1; then scroll_pos copies the bar while the
 * pointer is held, or the bar eases to the page whose window holds scroll_pos, and the pages are
 * scaled to match. Page writes scroll_pos alone: later frames carry the bar there, unless a held
 * pointer overwrites it first.
 */
#include "menus/SwipeMenu.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollBar.hpp"

void SwipeMenu::fields(platform::Fields<SwipeMenu>& f) {
    f("scrollbar", &SwipeMenu::scrollbar);
    f("scroll_pos", &SwipeMenu::scroll_pos);
    f("interval", &SwipeMenu::interval);
    f.op("Page", &SwipeMenu::Page);
    f.op("Submit", &SwipeMenu::Submit);
}

void SwipeMenu::frameTick() {
    platform::ScrollBar* bar = scrollbar ? scrollbar->get<platform::ScrollBar>() : nullptr;
    const int n = object().childCount();
    pos.assign(static_cast<size_t>(n), 0.0f);
    // With one page the spacing is 1 / 0: no window holds anything, so nothing eases or scales.
    const float d = 1.0f / static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) pos[static_cast<size_t>(i)] = d * static_cast<float>(i);

    if (input().pointerHeld()) {
        if (bar) scroll_pos = bar->value;
    } else if (bar) {
        for (int i = 0; i < n; ++i) {
            const float p = pos[static_cast<size_t>(i)];
            // An interval of 2 reaches half a spacing either side: with six pages, the one at 0.4
            // holds 0.3 to 0.5. Below 2 neighbouring windows overlap, and each in turn pulls the
            // bar.
            if (p - d / interval < scroll_pos && scroll_pos < p + d / interval)
                bar->setValue(bar->value + (p - bar->value) * 0.1f);
        }
    }

    for (int i = 0; i < n; ++i) {
        const float p = pos[static_cast<size_t>(i)];
        if (!(p - d / interval < scroll_pos && scroll_pos < p + d / interval)) continue;
        for (int j = 0; j < n; ++j) {
            platform::SceneObject* page = object().child(j);
            const float target = j == i ? 1.2f : 0.8f;
            glm::vec3& s = page->localScale;
            // Covers a tenth of the remaining gap per frame: 1.0 heading for 1.2 becomes 1.02.
            s = {s.x + (target - s.x) * 0.1f, s.y + (target - s.y) * 0.1f, 0.0f};
        }
    }
}

int SwipeMenu::nearestPage() const {
    const int n = object().childCount();
    if (n < 1) return -1;
    if (n == 1) return 0;
    // With six pages, 0.5 * 5 = 2.5 rounds away from zero to page 3.
    const int page = static_cast<int>(std::lround(scroll_pos * static_cast<float>(n - 1)));
    return std::clamp(page, 0, n - 1);
}

void SwipeMenu::Page(int step) {
    const int page = nearestPage();
    // With one page the division below would be by zero.
    if (page < 0 || object().childCount() < 2) return;
    const int n = object().childCount();
    scroll_pos = static_cast<float>(std::clamp(page + step, 0, n - 1)) / static_cast<float>(n - 1);
}

void SwipeMenu::Submit() {
    const int page = nearestPage();
    if (page < 0) return;
    std::vector<platform::Button*> buttons;
    object().child(page)->getAllInChildren(buttons);
    for (platform::Button* b : buttons)
        if (b->clickable()) {
            b->click();
            return;
        }
}
