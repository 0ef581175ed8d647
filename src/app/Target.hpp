#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ContentDir.hpp"
#include "platform/core/LoopDriver.hpp"
#include "platform/services/NotificationRecord.hpp"
#include "platform/services/NotificationService.hpp"
#include "platform/store/Store.hpp"

namespace platform {
class Clock;
class Log;
}  // namespace platform

namespace app {

class GameApp;

// What differs between the desktop and the browser, in one place. A build compiles one of
// app/desktop/DesktopTarget.cpp and app/web/WebTarget.cpp, and that file defines make().
class Target {
public:
    virtual ~Target() = default;
    static std::unique_ptr<Target> make();

    // Where scenes/ and assets/ are, given --content (empty when not given).
    virtual ContentDir content(const std::string& option) const = 0;
    // The save's folder when --data-dir names none; nothing when there is no lasting storage (the
    // reason is logged once and the session keeps its state in memory).
    virtual std::optional<std::filesystem::path> dataFolder(platform::Log& log) const = 0;
    // How the save commits: a writer thread on the desktop, the frame's own schedule in the browser.
    virtual platform::StoreOptions storeOptions() = 0;
    // False where there are no threads: scene loads parse on the main thread.
    virtual bool threads() const = 0;
    // The notifications of a windowed run; `clock` is the game's (fire times are in its ticks).
    virtual std::unique_ptr<platform::NotificationService> notifications(platform::NotificationRecord record,
                                                                         platform::Log& log,
                                                                         std::filesystem::path iconDir,
                                                                         const platform::Clock& clock) = 0;
    // The loop of a windowed run.
    virtual std::unique_ptr<platform::LoopDriver> loop() = 0;
    // Once the first scene is ready: what the target reaches the game through from outside.
    virtual void started(GameApp& app) = 0;
    // After each frame of a windowed run.
    virtual void frameDone(GameApp& app) = 0;
};

}  // namespace app
