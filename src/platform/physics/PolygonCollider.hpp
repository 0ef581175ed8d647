#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

// A convex polygon of 3 to 8 corners in the object's local space, in order round the outline (either
// way round). Anything else is reported in the log when shown, and the collider stays out of physics.
class PolygonCollider final : public Collider {
public:
    std::vector<glm::vec2> points;  // local units, relative to `offset`

    static void fields(Fields<PolygonCollider>& f);
    bool localShape(ColliderShape& out, std::string& error) const override;
};

}  // namespace platform
