#pragma once
#include <glm/vec2.hpp>
#include <memory>

#include "platform/data/Layers.hpp"

namespace platform {

class Scene;

// The 2D physics of one scene (Box2D underneath; no Box2D type leaks out of this folder).
// Scene::physicsTickAll calls step() once per fixed physics tick, after the components'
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
    // True if any enabled collider on a layer of `mask` overlaps the circle (world units).
    bool overlapCircle(glm::vec2 centre, float radius, LayerMask mask) const;
    void setGravity(glm::vec2 g);
    glm::vec2 gravity() const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
