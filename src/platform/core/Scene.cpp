#include "platform/core/Scene.hpp"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

// Calls one kind of tick (`idle`: its bit in a component's idle ticks) on every started component
// of the active objects under `o`, in object order. True when nothing there did anything: every
// component is started and leaves the tick to the default (which marks it so when called), and
// every child is hidden or likewise. Such a subtree is marked quiet and passed by until something
// is added to it or shown or hidden in it, which clears the mark up to the root. A component not
// started yet keeps its object walked.
template <class F>
bool Scene::walkActive(SceneObject& o, uint8_t idle, F&& tick) {
    if (!o.activeSelf()) return true;
    if (o.quiet_ & idle) return true;
    const uint64_t changes = tickChanges_;
    bool quiet = true;
    // Index loops: ticks may add components, children or roots while we walk.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->started() || !o.activeSelf()) {
            quiet = false;
        } else if (!(c->idleTicks_ & idle)) {
            tick(*c);
            quiet = quiet && (c->idleTicks_ & idle);
        }
    }
    for (size_t i = 0; i < o.children().size(); ++i)
        quiet = walkActive(*o.children()[i], idle, tick) && quiet;
    // A tick that changed the objects may have added or shown what this walk already passed.
    if (quiet && changes == tickChanges_) o.quiet_ |= idle;
    return quiet;
}

Scene::Scene(Engine& engine, int index, std::string name)
    : engine_(&engine),
      index_(index),
      name_(std::move(name)),
      physics_(std::make_unique<PhysicsWorld>(*this)) {
    structureChanged();
}

Scene::~Scene() {
    // Objects go first: their components may still talk to the physics world while they die.
    roots_.clear();
    routines_.clear();
    physics_.reset();
}

uint64_t Scene::newVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

void Scene::structureChanged() {
    structureVersion_ = newVersion();
}

void Scene::tickablesChanged(SceneObject& o) {
    ++tickChanges_;
    for (SceneObject* up = &o; up; up = up->parent_) up->quiet_ = 0;
}

SceneObject& Scene::place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    structureChanged();
    SceneObject& ref = *object;
    if (parent) {
        parent->attachChild(std::move(object));
    } else {
        attachRoot(std::move(object));
    }
    if (live_ && ref.activeInHierarchy()) ref.propagateActivation(true);
    return ref;
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    return place(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::spawn(const Template& tpl) {
    return place(engine_->loader().instantiate(tpl), nullptr);
}

SceneObject& Scene::spawn(const Template& tpl, const glm::vec3& position) {
    auto object = engine_->loader().instantiate(tpl);
    object->localPosition = position;
    object->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return place(std::move(object), nullptr);
}

SceneObject& Scene::spawn(const Template& tpl, SceneObject& parent) {
    return place(engine_->loader().instantiate(tpl), &parent);
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name == name) return r.get();
        if (auto* f = r->findChild(name)) return f;
    }
    return nullptr;
}

void Scene::attachRoot(std::unique_ptr<SceneObject> object) {
    structureChanged();
    const bool entering = object->scene_ != this;
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    roots_.push_back(std::move(object));
    if (entering) {
        treeEntered(*roots_.back());
    } else {
        treeMoved();
    }
}

// --- Type lists ---------------------------------------------------------------------------------

void* Scene::TypeList::match(Component* c) {
    const std::type_info* kind = &typeid(*c);
    auto& hit = recent[(reinterpret_cast<std::uintptr_t>(kind) >> 4) % recent.size()];
    if (hit.first == kind) return hit.second ? cast(c) : nullptr;
    const auto at =
        std::lower_bound(kinds.begin(), kinds.end(), kind, [](const auto& k, const std::type_info* t) {
            return std::less<const std::type_info*>{}(k.first, t);
        });
    if (at != kinds.end() && at->first == kind) {
        hit = *at;
        return at->second ? cast(c) : nullptr;
    }
    void* as = cast(c);
    kinds.insert(at, {kind, as != nullptr});
    hit = {kind, as != nullptr};
    return as;
}

void Scene::collect(const SceneObject& o, TypeList& list) {
    for (const auto& c : o.components_)
        if (void* as = list.match(c.get())) list.items.push_back({c.get(), as});
    for (const auto& ch : o.children_) collect(*ch, list);
}

void Scene::orderKey(const Component& c, std::vector<size_t>& key) const {
    key.clear();
    const SceneObject& o = c.object();
    const auto& own = o.components_;
    key.push_back(static_cast<size_t>(
        std::find_if(own.begin(), own.end(), [&c](const auto& p) { return p.get() == &c; }) - own.begin()));
    for (const SceneObject* at = &o; at; at = at->parent_) {
        const auto& siblings = at->parent_ ? at->parent_->children_ : roots_;
        key.push_back(static_cast<size_t>(
            std::find_if(siblings.begin(), siblings.end(), [at](const auto& p) { return p.get() == at; }) -
            siblings.begin()));
    }
    std::reverse(key.begin(), key.end());
}

namespace {
// Scene order of two keys. Both end in a component index; a parent's components come before its
// children's, so where one key is an object's and the other a descendant's, the shorter goes first.
bool keyLess(const std::vector<size_t>& a, const std::vector<size_t>& b) {
    const size_t n = std::min(a.size(), b.size()) - 1;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i];
    if (a.size() != b.size()) return a.size() < b.size();
    return a.back() < b.back();
}
}  // namespace

bool Scene::before(const Component& a, const Component& b) const {
    std::vector<size_t> ka, kb;
    orderKey(a, ka);
    orderKey(b, kb);
    return keyLess(ka, kb);
}

void Scene::sortList(TypeList& list) const {
    std::vector<std::pair<std::vector<size_t>, ListEntry>> keyed;
    keyed.reserve(list.items.size());
    for (const ListEntry& e : list.items) {
        keyed.emplace_back();
        orderKey(*e.component, keyed.back().first);
        keyed.back().second = e;
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return keyLess(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i) list.items[i] = keyed[i].second;
    list.sorted = true;
}

size_t Scene::newTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Scene::treeEntered(SceneObject& o) {
    for (auto& made : lists_) {
        if (!made) continue;
        TypeList& list = *made;
        const size_t old = list.items.size();
        collect(o, list);
        if (list.items.size() == old) continue;
        list.version = newVersion();
        if (list.sorted && old > 0 && !before(*list.items[old - 1].component, *list.items[old].component))
            list.sorted = false;
    }
}

void Scene::componentAdded(Component& c) {
    for (auto& made : lists_) {
        if (!made) continue;
        TypeList& list = *made;
        void* as = list.match(&c);
        if (!as) continue;
        if (list.sorted && !list.items.empty() && !before(*list.items.back().component, c))
            list.sorted = false;
        list.items.push_back({&c, as});
        list.version = newVersion();
    }
}

void Scene::treeLeaving(SceneObject& o) {
    std::vector<Component*> gone;
    for (auto& made : lists_) {
        if (!made) continue;
        TypeList& list = *made;
        gone.clear();
        const size_t old = list.items.size();
        collect(o, list);  // the leaving ones, appended for a moment
        if (list.items.size() == old) continue;
        for (size_t i = old; i < list.items.size(); ++i) gone.push_back(list.items[i].component);
        list.items.resize(old);
        std::sort(gone.begin(), gone.end());
        std::erase_if(list.items, [&gone](const ListEntry& e) {
            return std::binary_search(gone.begin(), gone.end(), e.component);
        });
        list.version = newVersion();
    }
}

void Scene::treeMoved() const {
    for (auto& made : lists_)
        if (made) {
            made->sorted = false;
            made->version = newVersion();
        }
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::goLive() {
    live_ = true;
    for (auto& r : roots_) r->setSceneRecursive(this);
    for (size_t i = 0; i < roots_.size(); ++i) {
        SceneObject* r = roots_[i].get();
        if (r->activeSelf()) r->propagateActivation(true);
    }
}

void Scene::queueStart(Component& c) {
    pendingStart_.emplace_back(&c);
}

void Scene::startPending() {
    std::vector<Ref<Component>> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->isActive()) continue;  // queued again when its object is shown
        c->started_ = true;
        c->onStart();
    }
}

void Scene::physicsTickAll() {
    // The world steps first so that physics ticks (the ground test) see the pose this step made;
    // the other way round a jump would still find ground one tick later and refill its jumps.
    physics_->step(engine_->time().fixedStep);
    for (size_t i = 0; i < roots_.size(); ++i)
        walkActive(*roots_[i], Component::kIdlePhysics, [](Component& c) { c.physicsTick(); });
}

void Scene::frameTickAll() {
    for (size_t i = 0; i < roots_.size(); ++i)
        walkActive(*roots_[i], Component::kIdleFrame, [](Component& c) { c.frameTick(); });
}

void Scene::lateTickAll() {
    for (size_t i = 0; i < roots_.size(); ++i)
        walkActive(*roots_[i], Component::kIdleLate, [](Component& c) { c.lateTick(); });
}

void Scene::addDelayedCall(Component& owner, std::function<void()> fn, double seconds) {
    delayed_.push_back(
        DelayedCall{Ref<Component>(&owner), engine_->time().time + seconds, delayedSeq_++, std::move(fn)});
    std::push_heap(delayed_.begin(), delayed_.end(), dueLater);
}

void Scene::runDelayedCalls() {
    const double now = engine_->time().time;
    // Taken off the queue before any runs: calls made while these run wait for a later frame,
    // even with a delay of 0.
    std::vector<DelayedCall> due;
    while (!delayed_.empty() && delayed_.front().due <= now) {
        std::pop_heap(delayed_.begin(), delayed_.end(), dueLater);
        due.push_back(std::move(delayed_.back()));
        delayed_.pop_back();
    }
    for (auto& d : due)
        if (d.owner.get()) d.fn();
}

void Scene::addRoutine(Component& owner, Routine routine) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner.reset(&owner);
    entry->ownerKey = &owner;
    entry->routine = std::move(routine);
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    e.routine.resume();
    if (!e.routine.done()) scheduleWait(e);
}

void Scene::scheduleWait(RoutineEntry& e) {
    const RoutineWait& w = e.routine.wait();
    if (w.kind == RoutineWait::Kind::Seconds) e.wakeAt = engine_->time().time + w.seconds;
    if (w.kind == RoutineWait::Kind::Frame) e.wakeFrame = engine_->time().frameCount + 1;
}

bool Scene::routineReady(const RoutineEntry& e) const {
    const RoutineWait& w = e.routine.wait();
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return engine_->time().frameCount >= e.wakeFrame;
        case RoutineWait::Kind::Seconds:
            return engine_->time().time >= e.wakeAt;
        case RoutineWait::Kind::Until:
            return !w.op || w.op->done();
    }
    return true;
}

void Scene::stopRoutines(const Component& owner) {
    // Only marked here: the routine may be the one running right now.
    for (auto& e : routines_)
        if (e->ownerKey == &owner) e->cancelled = true;
}

void Scene::runRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.cancelled || !e.owner.get() || e.routine.done()) continue;
        if (!routineReady(e)) continue;
        e.routine.resume();
        if (!e.routine.done()) scheduleWait(e);
    }
    std::erase_if(routines_,
                  [](const auto& e) { return e->cancelled || !e->owner.get() || e->routine.done(); });
}

void Scene::queueRemoval(SceneObject& o) {
    removals_.emplace_back(&o);
}

void Scene::destroyTree(SceneObject& o) {
    for (auto& ch : o.children_) destroyTree(*ch);
    const bool wasActive = o.activeInHierarchy();
    for (auto& c : o.components_) {
        stopRoutines(*c);
        if (!c->created_) continue;
        if (wasActive) c->onHide();
        c->onRemove();
    }
}

void Scene::flushRemovals() {
    // Removals requested by onRemove callbacks are handled in the same pass.
    while (!removals_.empty()) {
        std::vector<Ref<SceneObject>> batch = std::move(removals_);
        removals_.clear();
        for (auto& r : batch) {
            SceneObject* o = r.get();
            if (!o) continue;  // an ancestor went first
            structureChanged();
            treeLeaving(*o);
            destroyTree(*o);
            // Callbacks may have reparented it; detach from wherever it is now.
            if (o->parent()) {
                o->parent()->detachChild(o);
            } else {
                detachRoot(o);
            }
        }
    }
    std::erase_if(routines_, [](const auto& e) { return e->cancelled || !e->owner.get(); });
}

void Scene::end() {
    for (auto& r : roots_) destroyTree(*r);
    delayed_.clear();
    routines_.clear();
    pendingStart_.clear();
    removals_.clear();
    lists_.clear();
    live_ = false;
}

}  // namespace platform
