#pragma once
#include "platform/data/Registry.hpp"

// Every component type a scene may name: the engine's and the game's.
void registerAllComponents(platform::Registry& registry);
