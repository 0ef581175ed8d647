#pragma once

namespace platform {
class Registry;
}

// Registers the map generator components (StageManager, GameManager).
void registerMapgenComponents(platform::Registry& registry);
