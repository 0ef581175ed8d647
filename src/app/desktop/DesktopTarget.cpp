/*
 * Supplies the desktop's implementation of Target: make() creates it, and its methods then find
 * folders or create services on request.
 */
#include "app/desktop/DesktopTarget.hpp"

#include "app/desktop/PacedLoop.hpp"
#include "platform/services/SystemdNotifications.hpp"
#include "platform/store/DataFolder.hpp"

namespace app {

std::unique_ptr<Target> Target::make() {
    return std::make_unique<DesktopTarget>();
}

ContentDir DesktopTarget::content(const std::string& option) const {
    return findContentDir(option, nullptr);
}

std::optional<std::filesystem::path> DesktopTarget::dataFolder(platform::Log& log) const {
    std::string whereSaved;
    std::filesystem::path folder = platform::defaultDataFolder(whereSaved);
    // A message is logged but does not stop the call: the returned optional holds a path either
    // way.
    if (!whereSaved.empty()) log.error(whereSaved);
    return folder;
}

std::unique_ptr<platform::NotificationService> DesktopTarget::notifications(
    platform::NotificationRecord record, platform::Log& log, std::filesystem::path iconDir,
    const platform::Clock&) {
    // The record and the icon path are handed over by move; the game's clock goes unused.
    return std::make_unique<platform::SystemdNotifications>(std::move(record), log, std::move(iconDir));
}

std::unique_ptr<platform::LoopDriver> DesktopTarget::loop() {
    return std::make_unique<PacedLoop>();
}

}  // namespace app
