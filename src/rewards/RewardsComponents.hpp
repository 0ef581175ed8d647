#pragma once
#include "platform/data/Registry.hpp"

// Registers the achievements, the timed gift and its notification components.
void registerRewardsComponents(platform::Registry& registry);
