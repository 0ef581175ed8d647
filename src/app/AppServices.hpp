#pragma once
#include <filesystem>

#include "app/Options.hpp"
#include "platform/core/Engine.hpp"

namespace app {

class Target;

// Registers the outside services with the engine: the local clock (--now), notifications (the
// target's in a window, the record only when headless), and the house ads when the ad
// settings of the content folder are sound (else one log line and ads stay off).
void registerServices(platform::Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                      Target& target);

// --list-notifications: prints the recorded notifications that fire after the clock's now as a
// JSON array on stdout. Returns the exit code.
int listNotifications(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
