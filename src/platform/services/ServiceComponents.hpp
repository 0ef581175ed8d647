#pragma once
#include "platform/data/Registry.hpp"

namespace platform {

// Registers the components that the outside services' stand-ins put on screen (the house ad card).
void registerServiceComponents(Registry& registry);

}  // namespace platform
