#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/data/Layers.hpp"

namespace platform {

class Scene;

// The 2D physics of one scene (Box2D underneath; no Box2D type leaks out of this folder).
// Scene::physicsTickAll calls step() once per fixed physics tick, before the components'
// physicsTick callbacks.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds: bodies follow their objects where needed, the world steps,
    // objects take the poses of dynamic bodies, then trigger enter/exit callbacks are delivered.
    void step(float dt);
    // True if any enabled non-trigger collider on a layer of `mask` overlaps the circle (world
    // units); the exact shapes are tested, not their bounding boxes. A negative radius hits nothing.
    bool overlapCircle(glm::vec2 centre, float radius, LayerMask mask) const;
    // World units per second squared; (0, -9.81) unless set.
    void setGravity(glm::vec2 g);
    glm::vec2 gravity() const;
    // Changes whenever a collider enters or leaves the world (Collider::inWorld), and differs
    // between worlds: which colliders are in the world stays the same while this does.
    uint64_t colliderVersion() const;

    // Internal to the physics folder: the Box2D side and its bookkeeping per body and collider.
    struct Impl;
    struct BodyRecord;
    struct ColliderRecord;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
