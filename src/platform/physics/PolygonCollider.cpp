#include "platform/physics/PolygonCollider.hpp"

namespace platform {

void PolygonCollider::fields(Fields<PolygonCollider>& f) {
    colliderFields(f);
    f("points", &PolygonCollider::points);
}

// The outline itself (convex, not degenerate) is checked where it is placed in the world, with the
// object's scale applied.
bool PolygonCollider::localShape(ColliderShape& out, std::string& error) const {
    if (points.size() < 3 || points.size() > 8) {
        error = "points must list 3 to 8 corners, got " + std::to_string(points.size());
        return false;
    }
    out.kind = ColliderShape::Kind::Polygon;
    out.points.clear();
    for (const auto& p : points) out.points.push_back(offset + p);
    return true;
}

}  // namespace platform
