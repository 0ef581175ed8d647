// libFuzzer harness: any bytes as a scene file, built against the game's real components, templates
// and assets. Broken data must come back as a DataError, never a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"

namespace {

struct World {
    World() {
        log.setEcho(false);
        registerAllComponents(registry);
    }
    platform::Log log;
    platform::Registry registry;
    platform::Store store{{}, log};
    platform::Engine engine{platform::EngineConfig{ORBIT_CONTENT_DIR}, registry, store, log};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::LoadedFile file;
    file.file = "fuzz.json";
    std::string error;
    auto json = platform::JsonText::parse(text, error, /*comments=*/true);
    if (!json) return 0;
    file.json = std::make_shared<nlohmann::json>(std::move(*json));
    platform::Scene scene(world.engine, -1, "fuzz");
    try {
        world.engine.loader().buildScene(scene, file);
    } catch (const platform::DataError&) {
    }
    return 0;
}
