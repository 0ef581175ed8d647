#include "platform/core/Scene.hpp"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

namespace {
template <class F>
void walkActive(SceneObject& o, F&& fn) {
    if (!o.activeSelf()) return;
    // Index loops: ticks may add components, children or roots while we walk.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->started() && o.activeSelf()) fn(*c);
    }
    for (size_t i = 0; i < o.children().size(); ++i) walkActive(*o.children()[i], fn);
}
}  // namespace

Scene::Scene(Engine& engine, int index, std::string name)
    : engine_(&engine), index_(index), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {
    structureChanged();
}

Scene::~Scene() {
    // Objects go first: their components may still talk to the physics world while they die.
    roots_.clear();
    routines_.clear();
    physics_.reset();
}

void Scene::structureChanged() {
    // One count for all scenes, so two scenes never share a version.
    static std::atomic<uint64_t> counter{0};
    structureVersion_ = ++counter;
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

SceneObject& Scene::spawn(const Template& tpl) { return place(engine_->loader().instantiate(tpl), nullptr); }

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
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    roots_.push_back(std::move(object));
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

void Scene::queueStart(Component& c) { pendingStart_.emplace_back(&c); }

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
    for (size_t i = 0; i < roots_.size(); ++i) walkActive(*roots_[i], [](Component& c) { c.physicsTick(); });
}

void Scene::frameTickAll() {
    for (size_t i = 0; i < roots_.size(); ++i) walkActive(*roots_[i], [](Component& c) { c.frameTick(); });
}

void Scene::lateTickAll() {
    for (size_t i = 0; i < roots_.size(); ++i) walkActive(*roots_[i], [](Component& c) { c.lateTick(); });
}

void Scene::addDelayedCall(Component& owner, std::function<void()> fn, double seconds) {
    delayed_.push_back(DelayedCall{Ref<Component>(&owner), engine_->time().time + seconds, delayedSeq_++, std::move(fn)});
}

void Scene::runDelayedCalls() {
    const double now = engine_->time().time;
    // Calls made while these run wait for a later frame, even with a delay of 0.
    std::vector<DelayedCall> due;
    std::vector<DelayedCall> later;
    for (auto& d : delayed_) (d.due <= now ? due : later).push_back(std::move(d));
    delayed_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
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
        case RoutineWait::Kind::Frame: return engine_->time().frameCount >= e.wakeFrame;
        case RoutineWait::Kind::Seconds: return engine_->time().time >= e.wakeAt;
        case RoutineWait::Kind::Until: return !w.op || w.op->done();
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
    std::erase_if(routines_, [](const auto& e) { return e->cancelled || !e->owner.get() || e->routine.done(); });
}

void Scene::queueRemoval(SceneObject& o) { removals_.emplace_back(&o); }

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
    live_ = false;
}

}  // namespace platform
