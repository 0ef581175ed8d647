#pragma once
#include "platform/data/Registry.hpp"

// The character, its jump effect and the score panels.
void registerRunComponents(platform::Registry& registry);
