#pragma once

namespace platform {

class Registry;

// Registers the animation component types: Animator.
void registerAnimComponents(Registry& registry);

}  // namespace platform
