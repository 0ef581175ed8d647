#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Routine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tracked.hpp"
#include "platform/data/Template.hpp"

namespace platform {

class Engine;
class PhysicsWorld;

// One loaded scene: its objects, its physics world, its delayed calls and routines.
// Exactly one scene is live at a time; the Engine drives it through the steps of Engine::frame.
class Scene {
public:
    Scene(Engine& engine, int index, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    int index() const { return index_; }
    const std::string& name() const { return name_; }
    PhysicsWorld& physics() const { return *physics_; }

    // Makes an object (a root, or a child of `parent`); live at once if the scene is.
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Builds a fresh copy of a template at its stored placement, at a world position (no rotation),
    // or as a child of `parent` (keeping the template's local placement).
    SceneObject& spawn(const Template& tpl);
    SceneObject& spawn(const Template& tpl, const glm::vec3& position);
    SceneObject& spawn(const Template& tpl, SceneObject& parent);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // First object with this name, depth first over the roots; nullptr if none.
    SceneObject* find(std::string_view name) const;
    template <class T>
    T* findComponent() const {
        for (const auto& r : roots_)
            if (auto* t = r->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (const auto& r : roots_) r->getAllInChildren(out);
        return out;
    }
    // findAll, remembered until objects or components come or go: for lists wanted every frame in a
    // scene of many objects.
    template <class T>
    std::vector<T*> findAllCached() const {
        Found& found = found_[std::type_index(typeid(T))];
        if (found.version != structureVersion_) {
            found.items.clear();
            for (T* t : findAll<T>()) found.items.push_back(t);
            found.version = structureVersion_;
        }
        std::vector<T*> out;
        out.reserve(found.items.size());
        for (void* p : found.items) out.push_back(static_cast<T*>(p));
        return out;
    }

    bool live() const { return live_; }

    // Changes whenever objects or components are added to or removed from the scene, and differs
    // between scenes: a list found with findAll stays right while it is the same.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged();

    // --- Driven by Engine::frame, in this order within a frame. ---
    void goLive();  // first activation of the loaded objects, in data order
    void startPending();
    void physicsTickAll();
    void frameTickAll();
    void runDelayedCalls();
    void runRoutines();
    void lateTickAll();
    void flushRemovals();
    void end();  // onRemove for every component; drops calls and routines

    // --- Used by Component and SceneObject. ---
    void addDelayedCall(Component& owner, std::function<void()> fn, double seconds);
    void addRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    void queueStart(Component& c);
    void queueRemoval(SceneObject& o);
    void attachRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> detachRoot(SceneObject* object);

private:
    struct DelayedCall {
        Ref<Component> owner;
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool cancelled = false;
        double wakeAt = 0;       // Seconds waits: scaled time to resume at
        long long wakeFrame = 0; // Frame waits: frame count to resume at
    };
    bool routineReady(const RoutineEntry& e) const;
    void scheduleWait(RoutineEntry& e);
    SceneObject& place(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void destroyTree(SceneObject& o);

    Engine* engine_;
    int index_;
    std::string name_;
    bool live_ = false;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<DelayedCall> delayed_;
    uint64_t delayedSeq_ = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> removals_;
    uint64_t structureVersion_ = 0;
    struct Found {
        uint64_t version = 0;
        std::vector<void*> items;
    };
    mutable std::unordered_map<std::type_index, Found> found_;
};

}  // namespace platform
