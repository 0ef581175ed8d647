#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/data/Registry.hpp"
#include "platform/data/SceneList.hpp"
#include "platform/data/SceneLoader.hpp"
#include "platform/data/TextTable.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Services.hpp"

namespace platform {

class Store;
class Log;

// A scene load started with Engine::loadSceneAsync; done() turns true once the scene is live.
class LoadOperation {
public:
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    int sceneIndex() const { return index_; }

private:
    friend class Engine;
    int index_ = -1;
    bool done_ = false;
    bool failed_ = false;
};

// Hooks of engine subsystems (user interface, animation, drawing) into the fixed frame order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 2, after input events have been read: e.g. pointer presses reach buttons.
    virtual void afterInput(Scene&, Input&) {}
    // Step 6, before removals: e.g. animators advance.
    virtual void lateFrame(Scene&, float /*unscaledDt*/) {}
    // Step 7.
    virtual void draw(Scene&) {}
    // A new scene has gone live.
    virtual void sceneLoaded(Scene&) {}
};

// Where input events of a frame come from: the window, or a headless script.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Feeds this frame's events into `input` (after Input::beginFrame).
    virtual void poll(Engine& engine, Input& input) = 0;
};

struct EngineConfig {
    std::filesystem::path contentDir;  // holds scenes/ and assets/
    // Where content is read from; empty: the folder contentDir on disk.
    std::shared_ptr<const ContentFiles> files;
    int maxPhysicsStepsPerFrame = 5;  // no spiral of death on a slow frame
    bool waitForLoads = false;        // asynchronous loads finish on the next frame, waiting for the parse
    bool threads = true;  // false (the web): asynchronous loads parse on the spot, on the main thread
};

// Owns the live scene and runs frames in the one fixed order (see frame()).
class Engine {
public:
    Engine(EngineConfig config, Registry& registry, Store& store, Log& log);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: scene load, input, physics ticks, frame ticks, delayed calls and routines,
    // animation and removals, drawing. `realDt` is the real time since the last frame, in seconds.
    void frame(double realDt);

    // Loads a scene now (outside a frame: start-up and tests). False, with the reason in the log
    // and in lastError(), when the scene data is broken; the current scene then stays.
    bool startScene(int index);
    bool startSceneFile(const std::filesystem::path& file, int index = -1);
    // The same for scene data given as text; `label` names it in errors ("<label>: objects[0]...")
    // and, without its extension, names the scene.
    bool startSceneText(std::string_view json, const std::string& label, int index = -1);
    // Builds a scene file's objects without making them live: no component callback runs. For
    // tools that read scene data through the loaded objects. Null, with lastError(), when refused.
    std::unique_ptr<Scene> readScene(const std::filesystem::path& file);
    // Requests a load that takes effect at the start of the next frame.
    void loadScene(int index);
    void loadScene(std::string_view name);
    std::shared_ptr<const LoadOperation> loadSceneAsync(int index);

    Scene* scene() const { return scene_.get(); }
    int activeSceneIndex() const { return scene_ ? scene_->index() : -1; }
    const SceneList& sceneList() const { return sceneList_; }
    // The texts code puts together (scenes/texts.json); empty when there is none or it is broken
    // (then with one error line in the log).
    const TextTable& texts() const { return texts_; }
    const std::string& lastError() const { return lastError_; }

    Time& time() { return time_; }
    Input& input() { return input_; }
    Store& store() const { return *store_; }
    Log& log() const { return *log_; }
    Registry& registry() const { return *registry_; }
    SceneLoader& loader() { return loader_; }
    const EngineConfig& config() const { return config_; }
    // Every content read (scenes, templates, pictures, sounds, fonts, settings) goes through this.
    const ContentFiles& content() const { return *files_; }

    // Outside services; each is the null one until the app or a test sets it.
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    // Systems and the event source are not owned: each must outlive its use by this engine, or be
    // removed first (removeSystem, setEventSource(nullptr)). Systems run in the order added.
    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);
    void setEventSource(EventSource* source) { events_ = source; }

private:
    struct PendingLoad {
        int index = -1;
        std::shared_ptr<LoadOperation> op;  // set for asynchronous loads
        std::future<LoadedFile> parsed;     // asynchronous loads parse off the main thread
    };
    bool applyPendingLoad();
    bool switchTo(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> buildScene(const LoadedFile& file, int index, const std::string& name);
    void physicsSteps();

    EngineConfig config_;
    Registry* registry_;
    Store* store_;
    Log* log_;
    SceneList sceneList_;
    TextTable texts_;
    std::shared_ptr<const ContentFiles> files_;
    SceneLoader loader_;
    Time time_;
    Input input_;
    double accumulator_ = 0.0;
    std::unique_ptr<Scene> scene_;
    std::optional<PendingLoad> pending_;
    std::vector<EngineSystem*> systems_;
    EventSource* events_ = nullptr;
    std::string lastError_;
    // Declared last, so that it goes before the systems it may have added (a service's own
    // system removes itself); ~Engine ends the scene first.
    Services services_;
};

}  // namespace platform
