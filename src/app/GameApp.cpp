#include "app/GameApp.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "GameRegistry.hpp"
#include "app/AppServices.hpp"
#include "app/ContentDir.hpp"
#include "app/InputRecorder.hpp"
#include "app/Script.hpp"
#include "app/StateJson.hpp"
#include "app/StopSignals.hpp"
#include "app/UiDump.hpp"
#include "planner/Autoplay.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowEventSource.hpp"
#include "platform/store/DataFolder.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

namespace {
// The window's events first, then the script's and the bot's, all into the same input.
class CombinedEvents final : public platform::EventSource {
public:
    CombinedEvents(platform::EventSource* first, platform::EventSource* second) : first_(first), second_(second) {}
    void poll(platform::Engine& engine, platform::Input& input) override {
        if (first_) first_->poll(engine, input);
        if (second_) second_->poll(engine, input);
    }

private:
    platform::EventSource* first_;
    platform::EventSource* second_;
};

std::optional<std::string> readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
}  // namespace

int GameApp::run() {
    const Options& o = options_;
    platform::Log log;
    log.setEcho(!o.quiet);
    if (!o.logFile.empty() && !log.openFile(o.logFile)) {
        std::fprintf(stderr, "--log-file: cannot write \"%s\"\n", o.logFile.c_str());
        return 2;
    }

    std::optional<Script> script;
    if (!o.script.empty()) {
        std::string error;
        script = Script::load(o.script, error);
        if (!script) {
            std::fprintf(stderr, "--script: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<std::vector<std::pair<std::string, platform::StoreValue>>> loadedState;
    if (!o.loadState.empty()) {
        std::string error;
        const auto text = readText(o.loadState);
        if (text) loadedState = parseState(*text, error);
        if (!loadedState) {
            std::fprintf(stderr, "--load-state: %s: %s\n", o.loadState.c_str(),
                         text ? error.c_str() : "cannot be read");
            return 2;
        }
    }

    const std::filesystem::path dataDir =
        o.dataDir.empty() ? platform::defaultDataFolder() : std::filesystem::path(o.dataDir);
    if (o.listNotifications) return listNotifications(o, dataDir);
    platform::Store store(dataDir / "save.db", log);
    if (loadedState) store.replaceAll(*loadedState);

    platform::Registry registry;
    registerAllComponents(registry);
    const auto content = findContentDir(o.contentDir, nullptr);
    platform::Engine engine(platform::EngineConfig{content}, registry, store, log);
    if (!engine.lastError().empty()) {
        std::fprintf(stderr, "%s\n", engine.lastError().c_str());
        return 1;
    }

    registerServices(engine, o, dataDir);

    platform::UiSystem ui;
    engine.addSystem(&ui);

    // Drawing: always in a window; headless only when a screenshot is wanted.
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::DrawSystem> draw;
    if (!o.headless || !o.screenshot.empty()) {
        platform::WindowConfig wc;
        wc.width = o.width;
        wc.height = o.height;
        wc.headless = o.headless;
        window = std::make_unique<platform::Window>(wc, log);
        draw = std::make_unique<platform::DrawSystem>(*window);
        // Headless, only the last frame is ever seen: it is drawn once, just before the screenshot.
        if (!o.headless) engine.addSystem(draw.get());
        const glm::ivec2 px = window->pixelSize();
        ui.setWindowSize({static_cast<float>(px.x), static_cast<float>(px.y)});
    } else {
        ui.setWindowSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    }
    // A recording comes from the silent device, which mixes in step with the frames.
    auto& audio = platform::AudioDevice::install(
        engine, platform::AudioDevice::open(log, o.headless || !o.audioOut.empty()));
    if (!o.audioOut.empty() && !audio.record(o.audioOut)) {
        std::fprintf(stderr, "--audio-out: cannot write \"%s\"\n", o.audioOut.c_str());
        return 2;
    }

    // Headless runs repeat bit for bit: the seed is fixed unless given.
    const uint64_t seed =
        o.seedSet ? o.seed
                  : (o.headless ? 0u : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    platform::Random::seed(seed);

    std::unique_ptr<InputRecorder> recorder;
    ScriptEventSource scripted(script ? &*script : nullptr, [&ui, &recorder](platform::Scene& scene, const std::string& name) {
        if (recorder) recorder->pressed(name);
        return ui.press(scene, name);
    });
    Autoplay autoplay(o.autoplayHuman ? Autoplay::Style::Human : Autoplay::Style::Perfect, seed);
    if (o.autoplay)
        scripted.bot = [&autoplay](platform::Engine& e) { return e.scene() && autoplay.wantsJump(*e.scene()); };
    std::unique_ptr<platform::WindowEventSource> windowEvents;
    if (window && !o.headless) {
        windowEvents = std::make_unique<platform::WindowEventSource>(*window);
        windowEvents->onLifecycle = [&store] { store.flush(); };
        windowEvents->onResize = [&ui](glm::vec2 pixels) { ui.setWindowSize(pixels); };
    }
    CombinedEvents events(windowEvents.get(), &scripted);
    engine.setEventSource(&events);
    if (!o.record.empty()) {
        recorder = std::make_unique<InputRecorder>(&events);
        const std::string header = "orbit-hop --record: scene " + std::to_string(o.scene) + ", seed " +
                                   std::to_string(seed) + ", size " + std::to_string(o.width) + "x" +
                                   std::to_string(o.height) + "; replay with the same --seed and --size";
        std::string error;
        if (!recorder->open(o.record, header, error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            return 2;
        }
        engine.setEventSource(recorder.get());
    }

    if (!engine.startScene(o.scene)) {
        std::fprintf(stderr, "orbit-hop: scene %d could not start: %s\n", o.scene, engine.lastError().c_str());
        return 1;
    }

    // Headless runs always end: ten seconds of frames unless told otherwise.
    const long long frames = o.frames >= 0 ? o.frames : (o.headless ? 600 : -1);
    const StopSignals stopSignals;
    if (o.headless) {
        for (long long f = 0; f < frames && !StopSignals::requested(); ++f) engine.frame(1.0 / 60.0);
    } else {
        // Frame ticks run 60 times a second whatever the screen's refresh: pace to 60 Hz.
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
        auto next = Clock::now();
        for (long long f = 0;
             (frames < 0 || f < frames) && !windowEvents->quitRequested() && !StopSignals::requested(); ++f) {
            engine.frame(1.0 / 60.0);
            next += period;
            const auto now = Clock::now();
            if (now < next) {
                std::this_thread::sleep_until(next);
            } else if (now - next > 15 * period) {
                next = now;  // far behind (a stall): don't race to catch up
            }
        }
    }
    if (o.headless && draw && engine.scene()) draw->render(*engine.scene());
    if (!o.screenshot.empty() && window && !window->saveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "--screenshot: could not write \"%s\"\n", o.screenshot.c_str());
        store.flush();
        return 1;
    }

    if (!audio.endRecording()) {
        std::fprintf(stderr, "--audio-out: writing \"%s\" failed\n", o.audioOut.c_str());
        store.flush();
        return 1;
    }

    store.flush();
    if (recorder && !recorder->close()) {
        std::fprintf(stderr, "--record: could not write all of \"%s\"\n", o.record.c_str());
        return 1;
    }
    if (o.dumpUi && engine.scene()) std::printf("%s\n", dumpUi(*engine.scene(), ui).c_str());
    if (o.dumpState) std::printf("%s\n", dumpState(store).c_str());
    return 0;
}

}  // namespace app
