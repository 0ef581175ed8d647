#include "app/GameApp.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <system_error>

#include "GameRegistry.hpp"
#include "app/AppServices.hpp"
#include "app/CombinedEvents.hpp"
#include "app/ContentDir.hpp"
#include "app/InputRecorder.hpp"
#include "app/StateJson.hpp"
#include "app/StopSignals.hpp"
#include "app/Target.hpp"
#include "app/UiDump.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/ErrorBox.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowEventSource.hpp"
#include "platform/store/Store.hpp"

namespace app {

namespace {
// An empty optional means the file could not be opened; an empty file gives an empty string, which
// still goes to the parser.
std::optional<std::string> readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}
}  // namespace

GameApp::GameApp(Options options)
    : options_(std::move(options)), started_(std::chrono::steady_clock::now()), target_(Target::make()) {}
GameApp::~GameApp() = default;

int GameApp::run() {
    // Installed for the whole run (main installs them earlier still): a stop while the game starts
    // lets the start finish, then the loop ends at once and the save is flushed. Kept past run() for
    // the browser, where frames go on after it returns.
    stopSignals_ = std::make_unique<StopSignals>();
    if (const std::optional<int> failed = start()) return *failed;
    const Options& o = options_;
    // Headless runs always end: ten seconds of frames unless told otherwise.
    frameLimit_ = o.frames >= 0 ? o.frames : (o.headless ? 600 : -1);
    running_ = true;
    const auto ended = [this] {
        running_ = false;
        exitCode_ = finish();
    };
    if (o.headless) {
        while (frame()) {
        }
        ended();
        return exitCode_;
    }
    target_->started(*this);
    loop_ = target_->loop();
    loop_->run([this] { return frame(); }, ended);
    return exitCode_;
}

bool GameApp::frame() {
    if ((frameLimit_ >= 0 && framesRun_ >= frameLimit_) || StopSignals::requested() ||
        (windowEvents_ && windowEvents_->quitRequested()))
        return false;
    engine_->frame(1.0 / 60.0);
    ++framesRun_;
    // What the start-up costs, as a player waits for it (the benchmarks wait for this line).
    if (!options_.headless && framesRun_ == 1)
        log_.info("First frame shown " + std::to_string(msSinceStart()) + " ms after start");
    if (!options_.headless) target_->frameDone(*this);
    return true;
}

std::string GameApp::uiJson() const {
    return engine_->scene() ? dumpUi(*engine_->scene(), ui_) : std::string("{}");
}

std::string GameApp::stateJson() const {
    return dumpState(*store_);
}

void GameApp::flushSave() {
    store_->flush();
}

long long GameApp::msSinceStart() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_)
        .count();
}

void GameApp::startPhase(std::string_view what) {
    log_.debug("Start: " + std::string(what) + " by " + std::to_string(msSinceStart()) + " ms");
}

std::optional<int> GameApp::start() {
    const Options& o = options_;
    log_.setEcho(!o.quiet);
    log_.setVerbose(o.verbose);
    if (!o.logFile.empty() && !log_.openFile(o.logFile)) {
        std::fprintf(stderr, "--log-file: cannot write \"%s\"\n", o.logFile.c_str());
        return 2;
    }

    if (!o.script.empty()) {
        std::string error;
        script_ = Script::load(o.script, error);
        if (!script_) {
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

    // No lasting storage (a browser that keeps none): the save lives in memory, and the notification
    // record in the temporary folder.
    const std::optional<std::filesystem::path> saveDir =
        o.dataDir.empty() ? target_->dataFolder(log_) : std::filesystem::path(o.dataDir);
    std::error_code noTemp;
    const std::filesystem::path dataDir = saveDir ? *saveDir : std::filesystem::temp_directory_path(noTemp);
    if (o.listNotifications) return listNotifications(o, dataDir);
    // A recording comes from the silent device, which mixes in step with the frames. Opening a
    // device probes the sound drivers for a few ms: in a window that goes on beside the rest of
    // the start, up to the first scene, which plays on it.
    const bool silentAudio = o.headless || !o.audioOut.empty();
    std::future<std::unique_ptr<platform::AudioDevice>> audioOpening;
    if (!o.headless && target_->threads()) {
        try {
            audioOpening = std::async(std::launch::async, [this, silentAudio] {
                return platform::AudioDevice::open(log_, silentAudio);
            });
        } catch (const std::system_error&) {
            // No thread to be had: opened in turn below.
        }
    }
    store_ = std::make_unique<platform::Store>(saveDir ? dataDir / "save.db" : std::filesystem::path(), log_,
                                               target_->storeOptions());
    if (store_->heldElsewhere()) {
        // A second start (a double-click on the launcher): the running copy keeps the save to itself.
        const std::string why = "another copy of Orbit Hop is running on the data folder " +
                                dataDir.string() + "; this one stops without touching it";
        std::fprintf(stderr, "orbit-hop: %s\n", why.c_str());
        if (!o.headless) platform::showErrorBox("Orbit Hop is already running", why);
        return 3;
    }
    if (loadedState) store_->replaceAll(*loadedState);
    startPhase("save opened");

    registerAllComponents(registry_);
    const ContentDir content = target_->content(o.contentDir);
    if (!content) {
        std::fprintf(stderr, "orbit-hop: %s\n", content.error().c_str());
        return 1;
    }
    platform::EngineConfig config{content.dir};
    config.waitForLoads = o.headless;
    config.threads = target_->threads();
    engine_ = std::make_unique<platform::Engine>(config, registry_, *store_, log_);
    if (!engine_->lastError().empty()) {
        std::fprintf(stderr, "%s\n", engine_->lastError().c_str());
        return 1;
    }
    platform::Engine& engine = *engine_;
    registerServices(engine, o, dataDir, *target_);
    startPhase("engine made (scene list, texts, services)");

    engine.addSystem(&ui_);
    engine.addSystem(&saveNotice_);

    // Drawing: always in a window; headless only when a screenshot is wanted, or the user-interface
    // dump, which reads text sizes and colours off the drawn frame.
    if (!o.headless || !o.screenshot.empty() || o.dumpUi) {
        platform::WindowConfig wc;
        wc.width = o.width;
        wc.height = o.height;
        wc.headless = o.headless;
        wc.fitScreen = !o.sizeGiven;
        // Opening the display is slow and needs none of the first scene: the window opens once the
        // scene is built and its pictures are being rasterised on other threads.
        wc.openLater = !o.headless && target_->threads();
        window_ = std::make_unique<platform::Window>(wc, log_);
        draw_ = std::make_unique<platform::DrawSystem>(
            *window_, platform::FontFiles::in(engine.config().contentDir), engine.content());
        // Headless, only the last frame is ever seen: it is drawn once, just before the screenshot.
        if (!o.headless) engine.addSystem(draw_.get());
        const glm::ivec2 px = window_->pixelSize();
        ui_.setWindowSize({static_cast<float>(px.x), static_cast<float>(px.y)});
    } else {
        ui_.setWindowSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    }
    startPhase("drawing set up");
    audio_ = &platform::AudioDevice::install(
        engine, audioOpening.valid() ? audioOpening.get() : platform::AudioDevice::open(log_, silentAudio));
    if (!o.audioOut.empty() && !audio_->record(o.audioOut)) {
        std::fprintf(stderr, "--audio-out: cannot write \"%s\"\n", o.audioOut.c_str());
        return 2;
    }
    startPhase("sound device open");
    // In a window the first frame does not wait for the music; headless, every sound starts on
    // its own frame so that runs and recordings repeat.
    audio_->decodeAside(!o.headless && o.audioOut.empty() && target_->threads());

    // Headless runs repeat bit for bit: the seed is fixed unless given.
    const uint64_t seed =
        o.seedSet
            ? o.seed
            : (o.headless
                   ? 0u
                   : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    platform::Random::seed(seed);

    scripted_ = std::make_unique<ScriptEventSource>(script_ ? &*script_ : nullptr,
                                                    [this](platform::Scene& scene, const std::string& name) {
                                                        if (recorder_) recorder_->pressed(name);
                                                        return ui_.press(scene, name);
                                                    });
    if (window_ && !o.headless) {
        windowEvents_ = std::make_unique<platform::WindowEventSource>(*window_);
        windowEvents_->onLifecycle = [this] { store_->flush(); };
        windowEvents_->onResize = [this](glm::vec2 pixels) { ui_.setWindowSize(pixels); };
    }
    if (o.autoplay)
        autoplay_ = std::make_unique<AutoplayInput>(
            o.autoplayHuman ? Autoplay::Style::Human : Autoplay::Style::Perfect, seed);
    events_ = std::make_unique<CombinedEvents>(
        std::vector<platform::EventSource*>{windowEvents_.get(), autoplay_.get(), scripted_.get()});
    engine.setEventSource(events_.get());
    if (!o.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>(events_.get());
        const std::string header = "orbit-hop --record: scene " + std::to_string(o.scene) + ", seed " +
                                   std::to_string(seed) + ", size " + std::to_string(o.width) + "x" +
                                   std::to_string(o.height) + "; replay with the same --seed and --size";
        std::string error;
        if (!recorder_->open(o.record, header, error)) {
            std::fprintf(stderr, "--record: %s\n", error.c_str());
            return 2;
        }
        engine.setEventSource(recorder_.get());
    }

    if (!engine.startScene(o.scene)) {
        std::fprintf(stderr, "orbit-hop: scene %d could not start: %s\n", o.scene,
                     engine.lastError().c_str());
        return 1;
    }
    startPhase("first scene built, its pictures asked for");
    if (window_ && !window_->opened()) {
        const glm::ivec2 asked = window_->pixelSize();
        window_->open();
        startPhase("window open");
        // Brought down to fit the screen, or a high-DPI drawable: as a resize before the first frame.
        if (const glm::ivec2 px = window_->pixelSize(); px != asked)
            ui_.setWindowSize({static_cast<float>(px.x), static_cast<float>(px.y)});
    }
    return std::nullopt;
}

int GameApp::finish() {
    const Options& o = options_;
    // The dump's reading of the last frame: once with the texts left out, for what lies under them.
    std::optional<platform::DrawnItems> drawn;
    std::optional<platform::FramePixels> behind;
    if (o.dumpUi && draw_ && engine_->scene()) {
        draw_->recordDrawn(true, true);
        draw_->render(*engine_->scene());
        drawn = draw_->drawn();
        behind = window_->readPixels();
        draw_->recordDrawn(false);
        if (!o.headless) draw_->render(*engine_->scene());
    }
    if (o.headless && !o.screenshot.empty() && draw_ && engine_->scene()) draw_->render(*engine_->scene());
    if (!o.screenshot.empty() && window_ && !window_->saveScreenshot(o.screenshot)) {
        std::fprintf(stderr, "--screenshot: could not write \"%s\"\n", o.screenshot.c_str());
        store_->flush();
        return 1;
    }
    if (!audio_->endRecording()) {
        std::fprintf(stderr, "--audio-out: writing \"%s\" failed\n", o.audioOut.c_str());
        store_->flush();
        return 1;
    }

    store_->flush();
    if (recorder_ && !recorder_->close()) {
        std::fprintf(stderr, "--record: could not write all of \"%s\"\n", o.record.c_str());
        return 1;
    }
    if (o.dumpUi && engine_->scene())
        std::printf(
            "%s\n",
            dumpUi(*engine_->scene(), ui_, drawn ? &*drawn : nullptr, behind ? &*behind : nullptr).c_str());
    if (o.dumpState) std::printf("%s\n", dumpState(*store_).c_str());
    return 0;
}

}  // namespace app
