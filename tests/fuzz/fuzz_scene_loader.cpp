// libFuzzer harness: any bytes as a small content folder held in memory, built against the game's
// real components, templates and assets. The input is a scene file, then any number of files, each
// after a line "--- NAME": NAME.json is a template (scenes/templates/NAME.json), anything else an
// asset (assets/NAME; art/x.png, art/x.svg). So templates that name each other across files and
// pictures that the scene names are reached, and every picture given is decoded as the game would.
// Broken data must come back as a DataError or a logged placeholder, never a crash, a hang or a
// sanitizer report.
#include <SDL_error.h>
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "GameRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/DesktopContentFiles.hpp"
#include "platform/data/MemoryContentFiles.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/Window.hpp"
#include "platform/store/Store.hpp"

namespace {

// The fuzzed files over the game's own content, which is read once.
class Layered final : public platform::ContentFiles {
public:
    Layered(const platform::ContentFiles& top, const platform::ContentFiles& base) : top_(top), base_(base) {}
    std::optional<std::string> locate(std::string_view relative, std::string& error) const override {
        if (auto found = top_.locate(relative, error)) return "+" + *found;
        return base_.locate(relative, error);
    }
    std::optional<std::string> read(const std::string& located, std::string& error,
                                    size_t maxBytes) const override {
        if (!located.empty() && located[0] == '+') return top_.read(located.substr(1), error, maxBytes);
        return base_.read(located, error, maxBytes);
    }

private:
    const platform::ContentFiles& top_;
    const platform::ContentFiles& base_;
};

struct World {
    World() {
        log.setEcho(false);
        registerAllComponents(registry);
        platform::WindowConfig config;
        config.width = config.height = 64;
        config.headless = true;
        window = std::make_unique<platform::Window>(config, log);
        // SDL keeps its error text in a block made with the first error and kept for the process:
        // made here, it is not taken for a leak of the first broken picture.
        SDL_SetError("none yet");
    }
    platform::Log log;
    platform::Registry registry;
    platform::Store store{{}, log};
    platform::DesktopContentFiles real{ORBIT_CONTENT_DIR};
    std::unique_ptr<platform::Window> window;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const std::string input(reinterpret_cast<const char*>(data), size);
    platform::MemoryContentFiles fuzzed;
    std::map<std::string, std::string> pictures;  // reference -> located
    std::string scene;
    for (size_t at = 0, part = 0; at <= input.size(); ++part) {
        size_t end = input.find("\n--- ", at);
        if (end == std::string::npos) end = input.size();
        std::string chunk = input.substr(at, end - at);
        at = end + 5;
        if (part == 0) {
            scene = std::move(chunk);
            continue;
        }
        const size_t eol = chunk.find('\n');
        const std::string name = chunk.substr(0, eol);
        std::string bytes = eol == std::string::npos ? std::string() : chunk.substr(eol + 1);
        const bool json = name.size() > 5 && name.ends_with(".json");
        const std::string relative = json ? "scenes/templates/" + name : "assets/" + name;
        fuzzed.put(relative, std::move(bytes));
        if (!json) pictures[name] = relative;
    }
    const auto files = std::make_shared<Layered>(fuzzed, world.real);
    platform::EngineConfig config;
    config.files = files;
    platform::Engine engine(config, world.registry, world.store, world.log);
    const platform::LoadedFile file = platform::SceneLoader::parseText(scene, "fuzz.json");
    if (file.error.empty()) {
        platform::Scene built(engine, -1, "fuzz");
        try {
            engine.loader().buildScene(built, file);
        } catch (const platform::DataError&) {
        }
    }
    platform::PictureCache cache(*world.window, *files);
    for (const auto& [name, relative] : pictures) {
        std::string error;
        const auto located = files->locate(relative, error);
        if (!located) continue;
        // SDL_image's SVG reader leaks 16 bytes each time it refuses a file (its own fault, nothing
        // of ours to free): its blocks are not counted, so that every other leak still is.
        const bool svg = name.ends_with(".svg");
        if (svg) __lsan_disable();
        (void)cache.get(platform::AssetPath{name, *located}, {48.0f, 48.0f});
        if (svg) __lsan_enable();
    }
    return 0;
}
