/*
 * Owns the running scene, replaces it on request and drives it frame by frame. A load first builds
 * the new scene completely and only then ends the old one, so a file that fails to build leaves
 * the current scene running. The start functions switch at once; loadScene() and loadSceneAsync()
 * only record a request, which the next frame() picks up before anything else. Registered systems
 * are called at fixed points of each frame and after each switch.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/data/DesktopContentFiles.hpp"
#include "platform/log/Log.hpp"

namespace platform {

// The registry, store and log are kept by address and must outlive the engine. An unusable scene
// list does not stop construction: the error is logged and kept in `lastError_`, and
// startSceneFile() and startSceneText() work without the list.
Engine::Engine(EngineConfig config, Registry& registry, Store& store, Log& log)
    : config_(std::move(config)),
      registry_(&registry),
      store_(&store),
      log_(&log),
      files_(config_.files ? config_.files : std::make_shared<DesktopContentFiles>(config_.contentDir)),
      loader_(registry, *files_) {
    loader_.setThreads(config_.threads);
    try {
        sceneList_ = SceneList::parse(SceneLoader::readContent(*files_, "scenes/scenes.json"));
        loader_.setLayers(sceneList_.layers);
    } catch (const DataError& e) {
        lastError_ = e.what();
        log_->error(std::string("Scene list unusable: ") + e.what());
    }
    // Without the table the texts that code puts together read in English; a broken one says so.
    std::string missing;
    if (files_->locate("scenes/texts.json", missing)) {
        const LoadedFile texts = SceneLoader::readContent(*files_, "scenes/texts.json");
        try {
            // Turns a read error into the exception that parsing throws, so one handler logs both
            // and `texts.json` is not dereferenced after a failed read.
            if (!texts.error.empty()) throw DataError(texts.file, "", texts.error);
            texts_ = TextTable::parse(*texts.json, texts.file);
        } catch (const DataError& e) {
            log_->error(std::string("Texts unusable: ") + e.what());
        }
    } else if (!missing.ends_with("no such file")) {
        log_->error("Texts unusable: " + missing);
    }
}

// The scene goes before the services, because components can still ask for them in the callbacks
// that run as the scene ends.
Engine::~Engine() {
    if (scene_) scene_->end();
    scene_.reset();
    services_.clear();
}

// Null and repeated systems are ignored, so each is called once per phase, in the order added.
// Only the pointer is kept: remove a system before destroying it.
void Engine::addSystem(EngineSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

// Returns a scene that is not yet live, or null with the reason logged and in `lastError_`.
// Success does not clear `lastError_`, so judge by the result. Only DataError is caught here.
std::unique_ptr<Scene> Engine::buildScene(const LoadedFile& file, int index, const std::string& name) {
    if (!file.error.empty()) {
        lastError_ = file.error;
        log_->error("Scene \"" + name + "\" not loaded: " + file.error);
        return nullptr;
    }
    auto next = std::make_unique<Scene>(*this, index, name);
    try {
        loader_.buildScene(*next, file);
    } catch (const DataError& e) {
        lastError_ = e.what();
        log_->error("Scene \"" + name + "\" not loaded: " + e.what());
        return nullptr;
    }
    return next;
}

// A null `next` changes nothing. Otherwise the old scene is ended and destroyed before the new one
// goes live, so the two never run together.
bool Engine::switchTo(std::unique_ptr<Scene> next) {
    if (!next) return false;
    if (scene_) scene_->end();
    scene_.reset();
    scene_ = std::move(next);
    // Leftover physics time belongs to the old scene. Scene time restarts too, while
    // `unscaledTime`, `frameCount` and `scale` carry on.
    accumulator_ = 0.0;
    time_.time = 0.0;
    time_.paused = false;
    input_.releaseAll();
    scene_->goLive();
    for (auto* s : systems_) s->sceneLoaded(*scene_);
    return true;
}

// Destroys the current scene before returning, so code running inside that scene should use
// loadScene() instead.
bool Engine::startScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList_.scenes.size())) {
        lastError_ = "no scene with index " + std::to_string(index);
        log_->error("Scene not loaded: " + lastError_);
        return false;
    }
    const auto& entry = sceneList_.scenes[static_cast<size_t>(index)];
    const LoadedFile file = SceneLoader::readContent(*files_, "scenes/" + entry.file);
    return switchTo(buildScene(file, index, entry.name));
}

// Needs no entry in the scene list: the name is the file's stem, "intro" for "levels/intro.json",
// and `index` is passed on unchecked.
bool Engine::startSceneFile(const std::filesystem::path& path, int index) {
    const LoadedFile file = SceneLoader::readFile(path);
    return switchTo(buildScene(file, index, path.stem().string()));
}

bool Engine::startSceneText(std::string_view json, const std::string& label, int index) {
    const LoadedFile file = SceneLoader::parseText(json, label);
    return switchTo(buildScene(file, index, std::filesystem::path(label).stem().string()));
}

// The caller owns the result, which is neither made live nor put in place of the current scene;
// index -1 marks it as outside the list.
std::unique_ptr<Scene> Engine::readScene(const std::filesystem::path& path) {
    return buildScene(SceneLoader::readFile(path), -1, path.stem().string());
}

// The latest request wins, and the index is checked only when startScene() runs. Replacing a load
// still being parsed on a thread waits for that parse, as dropping a future from std::async does.
void Engine::loadScene(int index) {
    pending_ = PendingLoad{};
    pending_->index = index;
}

void Engine::loadScene(std::string_view name) {
    const int index = sceneList_.indexOf(name);
    if (index < 0) {
        log_->error("No scene named \"" + std::string(name) + "\"");
        return;
    }
    loadScene(index);
}

// The returned operation is shared with the pending load, which marks it done after the switch. A
// bad index gives one already failed and done, and leaves an earlier request pending.
std::shared_ptr<const LoadOperation> Engine::loadSceneAsync(int index) {
    auto op = std::make_shared<LoadOperation>();
    op->index_ = index;
    if (index < 0 || index >= static_cast<int>(sceneList_.scenes.size())) {
        op->failed_ = true;
        op->done_ = true;
        log_->error("Scene not loaded: no scene with index " + std::to_string(index));
        return op;
    }
    PendingLoad p;
    p.index = index;
    p.op = op;
    const std::string relative = "scenes/" + sceneList_.scenes[static_cast<size_t>(index)].file;
    // Without threads the parse is deferred to the frame that applies the load.
    p.parsed = std::async(config_.threads ? std::launch::async : std::launch::deferred,
                          [files = files_, relative] { return SceneLoader::readContent(*files, relative); });
    pending_ = std::move(p);
    return op;
}

// Returns true only when a new scene was put in place. A deferred parse does not report a timeout,
// so it passes the wait and runs inside get().
bool Engine::applyPendingLoad() {
    if (!pending_) return false;
    PendingLoad& p = *pending_;
    if (p.op) {
        // The file is parsed off the main thread; the scene switches on the first frame after.
        // Headless, the switch waits for the parse instead: a run repeats frame for frame.
        if (!config_.waitForLoads &&
            p.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            return false;
        LoadedFile file = p.parsed.get();
        // Copied out because the reset destroys what `p` refers to. The reset comes before the
        // switch so that a load requested by the new scene's callbacks is not wiped.
        auto op = p.op;
        const int index = p.index;
        pending_.reset();
        const bool ok = switchTo(buildScene(file, index, sceneList_.scenes[static_cast<size_t>(index)].name));
        op->failed_ = !ok;
        op->done_ = true;
        return ok;
    }
    const int index = p.index;
    pending_.reset();
    return startScene(index);
}

// Spends scaled time in fixed steps and carries the rest over. With a step of 0.02 and a cap of 5,
// a frame of 0.05 runs two steps and leaves 0.01, an interpolation of 0.5.
void Engine::physicsSteps() {
    accumulator_ += static_cast<double>(time_.deltaTime);
    int steps = 0;
    while (accumulator_ >= time_.fixedStep && steps < config_.maxPhysicsStepsPerFrame) {
        accumulator_ -= time_.fixedStep;
        ++steps;
        // Run before each tick, so that a component added during one step is started before the
        // next.
        scene_->startPending();
        scene_->physicsTickAll();
    }
    // Drops the backlog when the cap was reached with more than a step still owed, or slow frames
    // would pile up ever more physics. In the same example a frame of 0.5 runs five steps and
    // discards the remaining 0.4.
    if (steps == config_.maxPhysicsStepsPerFrame && accumulator_ > time_.fixedStep) accumulator_ = 0.0;
    time_.interpolation = time_.fixedStep > 0 ? static_cast<float>(accumulator_ / time_.fixedStep) : 0.0f;
}

// Without a scene only the pending load is handled, and no clock advances. At scale 0.5 a `realDt`
// of 0.016 gives a `deltaTime` of 0.008, while the unscaled values keep 0.016.
void Engine::frame(double realDt) {
    // 1. A load requested during the last frame takes effect.
    applyPendingLoad();
    if (!scene_) return;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(realDt);
    time_.deltaTime = static_cast<float>(realDt) * time_.scale;
    time_.time += static_cast<double>(time_.deltaTime);
    time_.unscaledTime += realDt;

    // 2. Input.
    input_.beginFrame();
    if (events_) events_->poll(*this, input_);
    for (auto* s : systems_) s->afterInput(*scene_, input_);

    // 3. Physics ticks on scaled time.
    physicsSteps();

    // 4. Starts, then frame ticks.
    scene_->startPending();
    // Frame ticks follow a second startPending(), which covers components added by the physics
    // ticks and frames in which no step ran.
    scene_->frameTickAll();

    // 5. Due delayed calls, then due routines.
    scene_->runDelayedCalls();
    scene_->runRoutines();

    // 6. Animation, then removals.
    scene_->lateTickAll();
    for (auto* s : systems_) s->lateFrame(*scene_, time_.unscaledDeltaTime);
    scene_->flushRemovals();

    // 7. Drawing.
    for (auto* s : systems_) s->draw(*scene_);
}

}  // namespace platform
