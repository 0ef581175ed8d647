#pragma once
#include "app/Target.hpp"

namespace app {

// The Linux desktop: content beside the executable, the save in the per-user data folder committed by
// a writer thread, notifications through the user's systemd timers, frames paced by sleeping.
class DesktopTarget final : public Target {
public:
    ContentDir content(const std::string& option) const override;
    std::optional<std::filesystem::path> dataFolder(platform::Log& log) const override;
    // One copy of the game owns a data folder at a time.
    platform::StoreOptions storeOptions() override { return {.lockFolder = true}; }
    bool threads() const override { return true; }
    std::unique_ptr<platform::NotificationService> notifications(platform::NotificationRecord record,
                                                                 platform::Log& log,
                                                                 std::filesystem::path iconDir,
                                                                 const platform::Clock& clock) override;
    std::unique_ptr<platform::LoopDriver> loop() override;
    void started(GameApp&) override {}
    void frameDone(GameApp&) override {}
};

}  // namespace app
