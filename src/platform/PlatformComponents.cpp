/*
 * Passes one registry through the registration function of each engine area: physics, UI,
 * animation, audio, rendering and services.
 */
#include "platform/PlatformComponents.hpp"

#include "platform/anim/AnimComponents.hpp"
#include "platform/audio/AudioComponents.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/services/ServiceComponents.hpp"
#include "platform/ui/UiComponents.hpp"

namespace platform {

// An area's components reach the registry here only through its own call in this list.
void registerPlatformComponents(Registry& registry) {
    registerPhysicsComponents(registry);
    registerUiComponents(registry);
    registerAnimComponents(registry);
    registerAudioComponents(registry);
    registerRenderComponents(registry);
    registerServiceComponents(registry);
}

}  // namespace platform
