#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Turns the children of its object into the pages of a scroll bar: while the pointer is held the
// position follows the bar, after release the bar eases to the page the release was nearest, and
// the centred page grows while the others shrink.
class SwipeMenu final : public platform::Component {
public:
    // Carries the ScrollBar whose value (0..1) moves the pages.
    platform::Ref<platform::SceneObject> scrollbar;
    // The bar's value as last seen while the pointer was held: 0 at the first page, 1 at the last.
    float scroll_pos = 0.0f;
    // Divides the page spacing to give the capture window around each page.
    float interval = 1.0f;

    static void fields(platform::Fields<SwipeMenu>& f);

    // Keyboard and pad: pages `step` pages on from the page nearest scroll_pos (kept in range).
    void Page(int step);
    // Keyboard and pad: clicks the first clickable button on the page nearest scroll_pos.
    void Submit();

private:
    void frameTick() override;
    // The page nearest scroll_pos, or -1 with no pages.
    int nearestPage() const;

    std::vector<float> pos;
};
