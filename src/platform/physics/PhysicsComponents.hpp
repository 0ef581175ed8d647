#pragma once
#include "platform/data/Registry.hpp"

namespace platform {

// Registers Body, CircleCollider, BoxCollider and PolygonCollider under those names.
void registerPhysicsComponents(Registry& registry);

}  // namespace platform
