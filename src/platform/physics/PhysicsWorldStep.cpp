// The physics step: bodies follow the poses game code gave their objects (kinematic ones by
// velocity, so Box2D solves their contacts smoothly), Box2D steps, frozen-x bodies are held on their
// line, objects take the dynamic bodies' poses, then trigger contacts are delivered.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/PhysicsHelpers.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

using physics::angleOf;
using physics::finite;
using physics::pathOf;
using physics::poseOf;
using physics::samePose;
using physics::wrapAngle;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// How far a frozen-x body may be off its line after a step before it is put back. Within it the
// joint pulls the body back itself over the next steps, which lets a landing on a corner resolve
// (that can take the body 0.2 aside for a step).
constexpr float kFrozenSlack = 0.25f;
// How close to a dynamic body's bounds an implicit body keeps moving: well past what both can move
// in a step and Box2D's margins, so a parked body is back in place long before it could touch.
constexpr float kReach = 10.0f;

}  // namespace

void PhysicsWorld::Impl::place(BodyRecord& r, const Pose2& pose) {
    r.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
    if (r.anchor) r.anchor->SetTransform(b2Vec2(pose.position.x, pose.position.y), 0.0f);
}

void PhysicsWorld::Impl::findDynamic() {
    dynamic_.clear();
    for (const auto& r : bodies_) {
        if (!r || r->body->GetType() != b2_dynamicBody) continue;
        const b2Fixture* f = r->body->GetFixtureList();
        if (!f) continue;
        b2AABB box = f->GetAABB(0);
        for (; f; f = f->GetNext())
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
        dynamic_.push_back(box);
    }
}

bool PhysicsWorld::Impl::near(const BodyRecord& r, const Pose2& target) const {
    if (dynamic_.empty()) return false;
    float extent = 0.0f;  // the shapes' farthest point from the body's origin
    const b2Transform origin(b2Vec2_zero, b2Rot(0.0f));
    for (const b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, origin, i);
            extent = std::max({extent, b2Abs(box.lowerBound).Length(), b2Abs(box.upperBound).Length(),
                               b2Vec2(box.lowerBound.x, box.upperBound.y).Length(),
                               b2Vec2(box.upperBound.x, box.lowerBound.y).Length()});
        }
    const float reach = extent + kReach;
    for (const b2AABB& box : dynamic_) {
        const float dx =
            std::max({box.lowerBound.x - target.position.x, target.position.x - box.upperBound.x, 0.0f});
        const float dy =
            std::max({box.lowerBound.y - target.position.y, target.position.y - box.upperBound.y, 0.0f});
        if (dx * dx + dy * dy <= reach * reach) return true;
    }
    return false;
}

void PhysicsWorld::Impl::prepare(BodyRecord& r, float dt) {
    SceneObject* o = r.object.get();
    if (!o) return;
    if (r.component) applyBodySettings(r, false);
    for (auto& cr : r.colliders) syncColliderSettings(*cr);

    const Pose2 target = poseOf(*o);
    if (!finite(target)) {
        if (!r.badPoseLogged)
            log().error(
                "Physics: \"" + pathOf(*o) +
                "\" has a position or rotation that is not a finite number; its body stays where it was");
        r.badPoseLogged = true;
        return;
    }
    r.badPoseLogged = false;

    if (r.body->GetType() == b2_kinematicBody && !r.component) {
        const bool wanted = near(r, target);
        if (!wanted && (r.parked || !r.teleport)) {
            if (!r.parked) r.body->SetAwake(false);  // stops it too
            r.parked = true;
            r.seen = target;
            return;
        }
        if (r.parked) r.teleport = true;  // back from where it was left
        r.parked = false;
    }
    if (r.body->GetType() == b2_kinematicBody) {
        const b2Vec2 at = r.body->GetPosition();
        const glm::vec2 move = target.position - glm::vec2(at.x, at.y);
        const float turn = wrapAngle(target.angle - r.body->GetAngle());
        // Box2D caps the motion of one step; a longer jump (a comet starting over) is a teleport.
        if (!r.teleport && glm::length(move) < b2_maxTranslation && std::abs(turn) < b2_maxRotation) {
            r.body->SetLinearVelocity(b2Vec2(move.x / dt, move.y / dt));
            r.body->SetAngularVelocity(turn / dt);
        } else {
            place(r, target);
            r.body->SetLinearVelocity(b2Vec2_zero);
            r.body->SetAngularVelocity(0.0f);
        }
    } else if (r.teleport || !samePose(target, r.seen)) {
        place(r, target);  // game code moved the object since the body last wrote it
    }
    r.teleport = false;
    r.seen = target;
}

void PhysicsWorld::Impl::writeBack(BodyRecord& r) {
    SceneObject* o = r.object.get();
    Body* component = r.component.get();
    const glm::vec3 before = o ? o->position() : glm::vec3(0.0f);
    if (component) component->stepFrom_ = component->stepTo_ = glm::vec2(before.x, before.y);
    // A sleeping body has not moved; rewriting its pose would only add rounding.
    if (!o || r.body->GetType() != b2_dynamicBody || !r.body->IsAwake() || r.badPoseLogged) return;
    const b2Vec2 p = r.body->GetPosition();
    o->setPosition(glm::vec3(p.x, p.y, before.z));
    if (component) component->stepTo_ = glm::vec2(o->position().x, o->position().y);
    if (!r.body->IsFixedRotation()) {
        const glm::quat q = o->rotation();
        const float turn = wrapAngle(r.body->GetAngle() - angleOf(q));
        if (turn != 0.0f)
            o->setRotation(glm::normalize(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * q));
    }
    r.seen = poseOf(*o);
}

void PhysicsWorld::Impl::holdFrozenX(BodyRecord& r) {
    if (!r.joint || !r.anchor) return;
    // A joint is soft against a kinematic body, whose push has no limit: a solid meeting the body
    // side on would shove it off its line. Put it back, so frozen x holds whatever hits it.
    const float x = r.anchor->GetPosition().x;
    const b2Vec2 p = r.body->GetPosition();
    if (std::abs(p.x - x) <= kFrozenSlack) return;
    r.body->SetTransform(b2Vec2(x, p.y), r.body->GetAngle());
    r.body->SetLinearVelocity(b2Vec2(0.0f, r.body->GetLinearVelocity().y));
}

void PhysicsWorld::Impl::step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    findDynamic();
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]) prepare(*bodies_[i], dt);
    contacts_.setStepping(true);
    world.Step(dt, kVelocityIterations, kPositionIterations);
    contacts_.setStepping(false);
    for (auto& r : bodies_)
        if (r) holdFrozenX(*r);
    for (auto& r : bodies_)
        if (r) writeBack(*r);
    contacts_.deliver();
}

}  // namespace platform
