#pragma once
#include "app/Target.hpp"

namespace app {

// The browser: content and save in the page's file system (the save on IndexedDB, which the page
// reads back before main() and writes back soon after each commit), no threads, frames on the page's
// animation frames, notifications through the page, and window.orbitHop's test face.
class WebTarget final : public Target {
public:
    ContentDir content(const std::string& option) const override;
    std::optional<std::filesystem::path> dataFolder(platform::Log& log) const override;
    platform::StoreOptions storeOptions() override;
    bool threads() const override { return false; }
    std::unique_ptr<platform::NotificationService> notifications(platform::NotificationRecord record,
                                                                 platform::Log& log,
                                                                 std::filesystem::path iconDir,
                                                                 const platform::Clock& clock) override;
    std::unique_ptr<platform::LoopDriver> loop() override;
    void started(GameApp& app) override;
    void frameDone(GameApp& app) override;

private:
    long long frames_ = 0;
};

}  // namespace app
