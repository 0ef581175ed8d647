#pragma once
#include "platform/data/Registry.hpp"

// Sound settings, button sounds and the interface language.
void registerSettingsComponents(platform::Registry& registry);
