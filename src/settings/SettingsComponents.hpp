#pragma once
#include "platform/data/Registry.hpp"

// Registers the settings components: sound settings, button sounds and languages.
void registerSettingsComponents(platform::Registry& registry);
