#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/Registry.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "support/TempDir.hpp"

namespace testing_support {

// A headless engine with every component registered, a memory-only store and a captured log.
// Steps are fixed 1/60 s frames, as in a headless run.
class TestGame {
public:
    // contentDir holds scenes/ (scenes.json with the layer names, templates/) and assets/.
    explicit TestGame(std::filesystem::path contentDir = ORBIT_CONTENT_DIR);
    ~TestGame();

    // Builds and starts a scene from JSON text; false (reason in lastError()) when it is refused.
    bool loadJson(const std::string& sceneJson);
    bool loadScene(int index);
    // Runs n frames of 1/60 s.
    void step(int n = 1);

    platform::Scene& scene() const { return *engine->scene(); }
    platform::SceneObject& object(std::string_view name) const;
    const std::string& lastError() const { return engine->lastError(); }

    platform::Log log;
    platform::Registry registry;
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<platform::Engine> engine;

private:
    int files_ = 0;  // names each scene given as text
};

// Sets the game's process-wide counters (balances, jumps, revives, purchases, picked rewards, ad
// rewards) back to what a fresh process has, for a second game in the same test process.
void freshProcessCounters();

}  // namespace testing_support
