#pragma once
// Private to the physics folder: it and the headers of its parts are the only ones that include Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Tracked.hpp"
#include "platform/physics/BodyKind.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/TriggerContacts.hpp"

namespace platform {

class Body;
class Collider;
class Log;
class SceneObject;

// All of an object's pose that 2D physics sees: x, y and the turn about z in radians.
struct Pose2 {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
};

// One fixture: the shape of one collider on one body.
struct PhysicsWorld::ColliderRecord {
    BodyRecord* owner = nullptr;
    b2Fixture* fixture = nullptr;
    Ref<Collider> component;
    uint64_t generation = 0;  // tells a fixture from a later one of the same collider
    // The collider's fields as last seen, to notice changes made by game code.
    bool isTrigger = false;
    float friction = 0.0f;
    float restitution = 0.0f;
};

// One Box2D body: a Body component's, or the implicit one of a collider without a Body.
struct PhysicsWorld::BodyRecord {
    Impl* world = nullptr;
    b2Body* body = nullptr;
    Ref<Body> component;      // empty for an implicit body
    Ref<SceneObject> object;  // the object whose pose the body follows or writes
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // The Body's fields as last seen, to notice changes made by game code.
    BodyKind kind = BodyKind::Kinematic;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float mass = 0.0f;
    bool freezeX = false;
    bool freezeRotation = false;
    // freezeX: a joint to a static anchor that lets the body move along world y only.
    b2Body* anchor = nullptr;
    b2Joint* joint = nullptr;
    bool jointTurns = false;  // a wheel joint (body may turn) rather than a prismatic one
    Pose2 seen;               // the object's pose when body and object last agreed
    bool teleport = true;     // the next step places the body instead of moving it there
    bool badPoseLogged = false;
    // An implicit body far from every dynamic body is left where it was, asleep: moving it would
    // only cost pair finding against its neighbours, which it can never touch. `seen` is its pose.
    bool parked = false;
    size_t slot = 0;  // where it is in Impl::bodies_
};

struct PhysicsWorld::Impl final {
    explicit Impl(Scene& scene);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Components report their activation here.
    void colliderShown(Collider& c);
    void colliderHidden(Collider& c);  // ends its contacts silently
    void bodyShown(Body& b);
    void bodyHidden(Body& b);  // ends its contacts silently

    void setVelocity(Body& b, glm::vec2 v);
    glm::vec2 velocity(const Body& b) const;
    void teleport(Body& b, glm::vec2 p);
    glm::vec2 worldCentre(const Collider& c) const;

    void step(float dt);
    bool overlapCircle(glm::vec2 centre, float radius, LayerMask mask) const;

    Scene& scene() const { return *scene_; }
    uint64_t colliderVersion() const { return colliderVersion_; }

    b2World world;

private:
    // Bodies and colliders entering and leaving the world (PhysicsWorld.cpp).
    BodyRecord* ensureBody(Body& b);
    BodyRecord& makeBody(SceneObject& object, Body* component);
    void destroyBody(BodyRecord& r);
    bool attach(Collider& c, BodyRecord& r);
    void applyBodySettings(BodyRecord& r, bool initial);
    void applyMass(BodyRecord& r);
    void syncFreezeX(BodyRecord& r);
    void syncColliderSettings(ColliderRecord& cr);
    void collidersChanged();
    // The step: bodies follow their objects, objects take the dynamic bodies' poses
    // (PhysicsWorldStep.cpp).
    void place(BodyRecord& r, const Pose2& pose);
    void prepare(BodyRecord& r, float dt);
    // Where the dynamic bodies are this step, for near().
    void findDynamic();
    bool near(const BodyRecord& r, const Pose2& target) const;
    // Where the body is: Box2D's pose, or the one it stands for while parked.
    static b2Transform transformOf(const BodyRecord& r) {
        if (!r.parked) return r.body->GetTransform();
        return b2Transform(b2Vec2(r.seen.position.x, r.seen.position.y), b2Rot(r.seen.angle));
    }
    void writeBack(BodyRecord& r);
    void holdFrozenX(BodyRecord& r);
    Log& log() const;

    Scene* scene_;
    // Creation order keeps steps repeatable. A destroyed body leaves an empty slot, closed up once
    // half are empty, so tearing down a crowded scene does not search the list for every body.
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    size_t emptySlots_ = 0;
    TriggerContacts contacts_;
    std::vector<b2AABB> dynamic_;  // each dynamic body's fixtures' bounds, this step
    uint64_t nextGeneration_ = 1;
    uint64_t colliderVersion_ = 0;
};

}  // namespace platform
