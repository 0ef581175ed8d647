#pragma once
#include "platform/physics/Collider.hpp"

namespace platform {

// A circle; its radius grows with the larger of the object's world scale x and y.
class CircleCollider final : public Collider {
public:
    float radius = 0.5f;  // local units, more than 0

    static void fields(Fields<CircleCollider>& f);
    bool localShape(ColliderShape& out, std::string& error) const override;
};

}  // namespace platform
