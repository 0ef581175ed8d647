#pragma once
#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned rectangle in canvas units: `pos` is the top-left corner (y down), `size` >= 0.
struct Rect {
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return pos + size; }
    glm::vec2 center() const { return pos + size * 0.5f; }
    // Edges count as inside, so a tap on the border of a button still lands on it.
    bool contains(glm::vec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x <= pos.x + size.x && p.y <= pos.y + size.y;
    }
    // The point at normalized coordinates (0,0 = top-left, 1,1 = bottom-right).
    glm::vec2 at(glm::vec2 normalized) const { return pos + size * normalized; }
};

}  // namespace platform
