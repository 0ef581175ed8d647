#pragma once
#include "platform/data/Registry.hpp"

// Sound settings and the interface language.
void registerSettingsComponents(platform::Registry& registry);
