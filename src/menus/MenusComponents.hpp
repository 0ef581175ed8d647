#pragma once
#include "platform/data/Registry.hpp"

// Scene navigation, pause and the first-run information.
void registerMenusComponents(platform::Registry& registry);
