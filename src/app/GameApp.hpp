#pragma once
#include <memory>
#include <optional>

#include "app/Options.hpp"
#include "app/Script.hpp"
#include "planner/AutoplayInput.hpp"
#include "platform/data/Registry.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/SaveNoticeSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {
class AudioDevice;
class DrawSystem;
class Engine;
class Store;
class Window;
class WindowEventSource;
}  // namespace platform

namespace app {

class CombinedEvents;
class InputRecorder;

// Sets up the log, the saved state, the engine and its systems, then runs frames in a window or
// headless until the window closes or --frames runs out.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The process exit code: 0, 1 when the game could not start, 2 for bad input files, 3 when another
    // copy of the game owns the data folder.
    int run();

private:
    // Reads the input files, opens the save, makes the engine, its systems and the first scene.
    // Empty when all is ready, else the exit code.
    std::optional<int> start();
    // Headless: --frames frames of 1/60 s. In a window: frames paced to 60 Hz until it closes.
    void loop();
    // The screenshot, the last flush of the save and --dump-state; the exit code.
    int finish();

    // In the order they are made; they go in the reverse order.
    Options options_;
    platform::Log log_;
    std::optional<Script> script_;
    std::unique_ptr<platform::Store> store_;
    platform::Registry registry_;
    std::unique_ptr<platform::Engine> engine_;
    platform::UiSystem ui_;
    platform::SaveNoticeSystem saveNotice_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::DrawSystem> draw_;
    platform::AudioDevice* audio_ = nullptr;  // the engine owns it
    std::unique_ptr<ScriptEventSource> scripted_;
    std::unique_ptr<AutoplayInput> autoplay_;
    std::unique_ptr<platform::WindowEventSource> windowEvents_;
    std::unique_ptr<CombinedEvents> events_;
    std::unique_ptr<InputRecorder> recorder_;  // --record: wraps events_
};

}  // namespace app
