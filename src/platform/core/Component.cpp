/*
 * Finds everything through the owning object: object to scene, scene to engine, engine to the
 * rest. Most of these calls therefore need a component whose object is in a scene.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

Scene& Component::scene() const {
    return *object_->scene();
}
Engine& Component::engine() const {
    return scene().engine();
}
Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
Store& Component::store() const {
    return engine().store();
}
Log& Component::log() const {
    return engine().log();
}
Services& Component::services() const {
    return engine().services();
}

bool Component::isActive() const {
    return object_ && object_->activeInHierarchy();
}

void Component::invokeFunction(std::function<void()> fn, double seconds) {
    scene().addDelayedCall(*this, std::move(fn), seconds);
}

void Component::startRoutine(Routine routine) {
    scene().addRoutine(*this, std::move(routine));
}

void Component::stopRoutines() {
    // Checked at each link, so a component without an object or scene can call this; it then has
    // nothing to stop.
    if (object_ && object_->scene()) object_->scene()->stopRoutines(*this);
}

}  // namespace platform
