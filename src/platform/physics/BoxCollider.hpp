#pragma once
#include <glm/vec2.hpp>

#include "platform/physics/Collider.hpp"

namespace platform {

// An upright rectangle in the object's local space.
class BoxCollider final : public Collider {
public:
    glm::vec2 size{1.0f, 1.0f};  // full width and height, local units, both more than 0

    static void fields(Fields<BoxCollider>& f);
    bool localShape(ColliderShape& out, std::string& error) const override;
};

}  // namespace platform
