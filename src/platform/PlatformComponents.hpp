#pragma once
#include "platform/data/Registry.hpp"

namespace platform {

// Registers the engine's own components: bodies and colliders, controls, animators, sound
// sources, picture renderers and the camera.
void registerPlatformComponents(Registry& registry);

}  // namespace platform
