#pragma once
#include "platform/data/Registry.hpp"

// The character, its jump effect and the score panels; hazards and scenery, stage-flow triggers,
// pickups and the revive.
void registerRunComponents(platform::Registry& registry);
