/*
 * Registers the body and the three concrete colliders, each under its class name; the Collider
 * base is abstract and gets no entry.
 */
#include "platform/physics/PhysicsComponents.hpp"

#include "platform/physics/Body.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/physics/PolygonCollider.hpp"

namespace platform {

void registerPhysicsComponents(Registry& registry) {
    registry.add<Body>("Body");
    registry.add<CircleCollider>("CircleCollider");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<PolygonCollider>("PolygonCollider");
}

}  // namespace platform
