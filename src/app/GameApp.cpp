#include "app/GameApp.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "GameRegistry.hpp"
#include "app/ContentDir.hpp"
#include "app/Script.hpp"
#include "app/StateJson.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/DataFolder.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"

namespace app {

namespace {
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

    const std::filesystem::path dataDir = o.dataDir.empty() ? platform::defaultDataFolder() : std::filesystem::path(o.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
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

    platform::UiSystem ui;
    ui.setWindowSize({static_cast<float>(o.width), static_cast<float>(o.height)});
    engine.addSystem(&ui);

    // Headless runs repeat bit for bit: the seed is fixed unless given.
    platform::Random::seed(o.seedSet ? o.seed
                                     : (o.headless ? 0u
                                                   : static_cast<uint64_t>(
                                                         std::chrono::steady_clock::now().time_since_epoch().count())));

    ScriptEventSource events(script ? &*script : nullptr,
                             [&ui](platform::Scene& scene, const std::string& name) { return ui.press(scene, name); });
    engine.setEventSource(&events);

    if (!engine.startScene(o.scene)) {
        std::fprintf(stderr, "orbit-hop: scene %d could not start: %s\n", o.scene, engine.lastError().c_str());
        return 1;
    }

    const long long frames = o.frames >= 0 ? o.frames : (o.headless ? 600 : -1);
    for (long long f = 0; frames < 0 || f < frames; ++f) engine.frame(1.0 / 60.0);

    store.flush();
    if (o.dumpState) std::printf("%s\n", dumpState(store).c_str());
    return 0;
}

}  // namespace app
