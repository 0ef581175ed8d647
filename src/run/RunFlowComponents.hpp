#pragma once
#include "platform/data/Registry.hpp"

// Hazards and scenery, stage-flow triggers, pickups and the revive.
void registerRunFlowComponents(platform::Registry& registry);
