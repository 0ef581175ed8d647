#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Routine.hpp"
#include "platform/core/Tracked.hpp"

namespace platform {

class SceneObject;
class Scene;
class Engine;
class Collider;
class Store;
class Log;
class Input;
struct Time;
class Services;

// Base class of every behaviour attached to a scene object. The engine calls the protected
// callbacks; see Scene for when each one runs.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;
    Store& store() const;
    Log& log() const;
    Services& services() const;

    // True while its object is active in the hierarchy.
    bool isActive() const;
    bool created() const { return created_; }
    bool started() const { return started_; }

    // Calls `method` after `seconds` of scaled time. It arrives while the object is hidden and is
    // dropped when the component is removed or the scene ends.
    template <class T>
    void invoke(void (T::*method)(), double seconds) {
        T* self = static_cast<T*>(this);
        invokeFunction([self, method] { (self->*method)(); }, seconds);
    }
    void invokeFunction(std::function<void()> fn, double seconds);
    // Starts a timed sequence; it runs at once up to its first wait. Hiding the object stops it.
    void startRoutine(Routine routine);
    // Stops every timed sequence of this component.
    void stopRoutines();

protected:
    friend class SceneObject;
    friend class Scene;

    // First time the object is active after being made.
    virtual void onCreate() {}
    // Each time the object becomes active in the hierarchy (after onCreate the first time).
    virtual void onShow() {}
    // Each time the object stops being active in the hierarchy (also before removal).
    virtual void onHide() {}
    // Once, before the first frame or physics tick.
    virtual void onStart() {}
    // The ticks. The defaults do nothing and mark the component as one that has nothing to do on
    // that tick, so that the scene's walks pass it by from then on: an override must not call them.
    virtual void frameTick() { idleTicks_ |= kIdleFrame; }
    virtual void physicsTick() { idleTicks_ |= kIdlePhysics; }
    // After frame ticks, delayed calls and routines (animation advances here).
    virtual void lateTick() { idleTicks_ |= kIdleLate; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    // When the object is removed or its scene ends (only if onCreate ran).
    virtual void onRemove() {}

private:
    SceneObject* object_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    // Ticks this component's type leaves to the default, as far as the scene has seen.
    static constexpr uint8_t kIdlePhysics = 1, kIdleFrame = 2, kIdleLate = 4;
    uint8_t idleTicks_ = 0;
};

}  // namespace platform
