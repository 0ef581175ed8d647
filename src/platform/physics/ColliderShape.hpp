#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// A collider's outline in its object's local space, before the object's transform and scale: a
// circle, or a convex polygon of 3 to 8 corners.
struct ColliderShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    glm::vec2 centre{0.0f};         // circle centre, local units
    float radius = 0.0f;            // circle radius, local units
    std::vector<glm::vec2> points;  // polygon corners, local units, in order round the outline
};

}  // namespace platform
