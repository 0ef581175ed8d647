/*
 * Makes the Animator component known to the given registry under the name "Animator".
 */
#include "platform/anim/AnimComponents.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

void registerAnimComponents(Registry& registry) {
    registry.add<Animator>("Animator");
}

}  // namespace platform
