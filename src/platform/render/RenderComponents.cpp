/*
 * Ties the names "SpriteRenderer" and "Camera" to their C++ types in the registry the caller
 * passes in.
 */
#include "platform/render/RenderComponents.hpp"

#include "platform/data/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace platform {

void registerRenderComponents(Registry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Camera>("Camera");
}

}  // namespace platform
