#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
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
    // findAll, from a list kept as objects and components come and go (made on the first call for
    // a type): for lists wanted every frame in a scene of many objects. Same order as findAll.
    template <class T>
    std::vector<T*> findAllCached() const {
        std::vector<T*> out;
        findAllCached(out);
        return out;
    }
    // The same into `out`, which keeps its room: for a caller that reads the list often.
    template <class T>
    void findAllCached(std::vector<T*>& out) const {
        TypeList& list = listOf<T>();
        if (!list.sorted) sortList(list);
        out.clear();
        out.reserve(list.items.size());
        for (const ListEntry& e : list.items) out.push_back(static_cast<T*>(e.as));
    }

    // Changes whenever findAllCached<T> may give another list: components of the type came or went,
    // or objects moved under others. It differs between scenes and types, so what is found from the
    // list (and from the objects' places in the scene) stays right while it is the same. Asking
    // makes the list, as findAllCached does.
    template <class T>
    uint64_t cachedVersion() const {
        return listOf<T>().version;
    }

    bool live() const { return live_; }

    // Changes whenever objects or components are added to or removed from the scene, and differs
    // between scenes: a list found with findAll stays right while it is the same.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged();
    // `o` gained a component or child, or was shown or hidden: what ticks under it may differ.
    void tickablesChanged(SceneObject& o);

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
    // Keep the type lists right: a tree or a component entered the scene, a tree leaves it, a
    // tree moved within it.
    void treeEntered(SceneObject& o);
    void componentAdded(Component& c);
    void treeLeaving(SceneObject& o);
    void treeMoved() const;

private:
    // A call waiting in the queue, which is a heap ordered by due time, then by seq.
    struct DelayedCall {
        Ref<Component> owner;
        double due;    // scaled time
        uint64_t seq;  // order of making, among calls due at once
        std::function<void()> fn;
    };
    // Heap order: the call due first (the earlier made among equals) on top.
    static bool dueLater(const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    struct RoutineEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool cancelled = false;
        double wakeAt = 0;        // Seconds waits: scaled time to resume at
        long long wakeFrame = 0;  // Frame waits: frame count to resume at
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
    uint64_t tickChanges_ = 0;  // counts tickablesChanged()

    // Every component of one type in the scene, hidden ones too.
    struct ListEntry {
        Component* component;
        void* as;  // the component as the list's type
    };
    struct TypeList {
        void* (*cast)(Component*) = nullptr;  // the component as the type, or null
        std::vector<ListEntry> items;
        bool sorted = true;    // in scene order; else sorted on the next read
        uint64_t version = 0;  // new with each change to items or their places
        // Whether components of a class can be of the type, by class, sorted: most spawned
        // components are of no listed type, and this spares them the cast.
        std::vector<std::pair<const std::type_info*, bool>> kinds;
        std::array<std::pair<const std::type_info*, bool>, 16> recent{};  // the last few looked up
        void* match(Component* c);
    };
    // A small number per component type, for the list's place in lists_.
    static size_t newTypeSlot();
    // One count for every scene's versions, so two never share one.
    static uint64_t newVersion();
    // One kind of tick over the active objects under `o`; see Scene.cpp.
    template <class F>
    bool walkActive(SceneObject& o, uint8_t idle, F&& tick);
    template <class T>
    static size_t typeSlot() {
        static const size_t slot = newTypeSlot();
        return slot;
    }
    template <class T>
    TypeList& listOf() const {
        const size_t slot = typeSlot<T>();
        if (slot >= lists_.size()) lists_.resize(slot + 1);
        if (!lists_[slot]) {
            lists_[slot] = std::make_unique<TypeList>();
            lists_[slot]->cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            lists_[slot]->version = newVersion();
            for (const auto& r : roots_) collect(*r, *lists_[slot]);
        }
        return *lists_[slot];
    }
    static void collect(const SceneObject& o, TypeList& list);
    void sortList(TypeList& list) const;
    // The component's place in scene order: child indices from its root down, then its own index.
    void orderKey(const Component& c, std::vector<size_t>& key) const;
    bool before(const Component& a, const Component& b) const;
    mutable std::vector<std::unique_ptr<TypeList>> lists_;  // by type slot; null until asked for
};

}  // namespace platform
