#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "app/Options.hpp"
#include "app/Script.hpp"
#include "planner/AutoplayInput.hpp"
#include "platform/core/LoopDriver.hpp"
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
class StopSignals;
class Target;

// Sets up the log, the saved state, the engine and its systems, then runs frames in a window or
// headless until the window closes or --frames runs out.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The process exit code: 0, 1 when the game could not start, 2 for bad input files, 3 when another
    // copy of the game owns the data folder. In the browser it returns while the page's animation
    // frames go on running the game (running() stays true); the object must then live on.
    int run();
    // True while frames are still to come after run() has returned.
    bool running() const { return running_; }

    // One frame of 1/60 s: false, running none, once the run should end (the window closed, --frames
    // ran out, a stop signal). The desktop's loop, the browser's and the headless run all call it.
    bool frame();
    // The --dump-ui and --dump-state texts of the current frame.
    std::string uiJson() const;
    std::string stateJson() const;
    // Everything written to the save so far goes to its file now.
    void flushSave();

private:
    // Reads the input files, opens the save, makes the engine, its systems and the first scene.
    // Empty when all is ready, else the exit code.
    std::optional<int> start();
    // The screenshot, the last flush of the save and --dump-state; the exit code.
    int finish();
    // Ms since the game was made.
    long long msSinceStart() const;
    // A debug line (seen with --verbose) of the start-up's timeline: `what` is done by now.
    void startPhase(std::string_view what);

    // In the order they are made; they go in the reverse order.
    Options options_;
    std::chrono::steady_clock::time_point started_;  // when the game was made, for the start-up line
    std::unique_ptr<Target> target_;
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
    std::unique_ptr<platform::LoopDriver> loop_;
    std::unique_ptr<StopSignals> stopSignals_;
    long long frameLimit_ = -1;  // -1: until the window closes
    long long framesRun_ = 0;
    bool running_ = false;
    int exitCode_ = 0;
};

}  // namespace app
