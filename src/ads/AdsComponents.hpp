#pragma once
#include "platform/data/Registry.hpp"

// Registers the rewarded-ad placements and the ad service's starter.
void registerAdsComponents(platform::Registry& registry);
