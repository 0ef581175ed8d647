#pragma once

namespace platform {

class Registry;

// Registers the drawing component types: SpriteRenderer and Camera.
void registerRenderComponents(Registry& registry);

}  // namespace platform
