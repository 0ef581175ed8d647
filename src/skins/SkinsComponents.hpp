#pragma once
#include "platform/data/Registry.hpp"

// Skin selection, purchase, appearance and descriptions.
void registerSkinsComponents(platform::Registry& registry);
