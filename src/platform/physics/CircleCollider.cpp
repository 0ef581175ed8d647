/*
 * Checks the radius and hands it on in local units; the object's scale is not applied here.
 */
#include "platform/physics/CircleCollider.hpp"

#include <cmath>

#include "platform/log/Log.hpp"

namespace platform {

void CircleCollider::fields(Fields<CircleCollider>& f) {
    colliderFields(f);
    f("radius", &CircleCollider::radius);
}

bool CircleCollider::localShape(ColliderShape& out, std::string& error) const {
    // The negated comparison catches NaN, and isfinite catches infinity, which would pass as more
    // than 0.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        error = "radius must be more than 0, got " + Log::number(radius);
        return false;
    }
    out.kind = ColliderShape::Kind::Circle;
    out.centre = offset;
    out.radius = radius;
    return true;
}

}  // namespace platform
