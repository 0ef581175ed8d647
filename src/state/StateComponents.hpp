#pragma once
#include "platform/data/Registry.hpp"

// The wallet: balance displays, run displays and the exchange screen.
void registerStateComponents(platform::Registry& registry);
