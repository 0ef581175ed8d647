/*
 * Checks the box size and turns it into a four-corner polygon in the object's local space.
 */
#include "platform/physics/BoxCollider.hpp"

#include <cmath>

#include "platform/log/Log.hpp"

namespace platform {

void BoxCollider::fields(Fields<BoxCollider>& f) {
    colliderFields(f);
    f("size", &BoxCollider::size);
}

bool BoxCollider::localShape(ColliderShape& out, std::string& error) const {
    // Written as "not more than 0" so that NaN is refused as well.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        error =
            "size must be more than 0 in x and y, got " + Log::number(size.x) + ", " + Log::number(size.y);
        return false;
    }
    const glm::vec2 h = size * 0.5f;
    out.kind = ColliderShape::Kind::Polygon;
    // Corners run in order round the outline: size (2, 1) with no offset gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5).
    out.points = {offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y), offset + glm::vec2(h.x, h.y),
                  offset + glm::vec2(-h.x, h.y)};
    return true;
}

}  // namespace platform
