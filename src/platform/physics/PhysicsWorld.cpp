/*
 * Mirrors a scene's Body and Collider components as Box2D bodies and fixtures, and answers gravity
 * and circle overlap queries about them. Components report being shown or hidden to Impl, which
 * keeps a BodyRecord for a body and a ColliderRecord for a fixture. A collider joins its nearest
 * Body's record, or gets a kinematic body of its own when there is none. Box2D user data and the
 * components' record_ pointers both lead to these records, and a null record_ means the component
 * is not in the world. Records also hold the field values last seen, so the step can pass on what
 * game code has changed since.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/FixtureShape.hpp"
#include "platform/physics/PhysicsHelpers.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

using physics::finite;
using physics::nearestBody;
using physics::pathOf;
using physics::poseOf;
using physics::same;

namespace {

b2BodyType b2Type(BodyKind k) {
    switch (k) {
        case BodyKind::Dynamic:
            return b2_dynamicBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            return b2_staticBody;
    }
    // Reached only if k holds a value that is none of the enumerators above, such as one cast from
    // a number.
    return b2_dynamicBody;
}

}  // namespace

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    impl_->step(dt);
}

bool PhysicsWorld::overlapCircle(glm::vec2 centre, float radius, LayerMask mask) const {
    return impl_->overlapCircle(centre, radius, mask);
}

void PhysicsWorld::setGravity(glm::vec2 g) {
    // A NaN or infinity let through here would spread into the velocity and position of the
    // dynamic bodies at the next step.
    if (!finite(g)) {
        impl_->scene().engine().log().error("Physics gravity must be finite numbers; it stays as it was");
        return;
    }
    impl_->world.SetGravity(b2Vec2(g.x, g.y));
    // Sleeping bodies would not notice the change.
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

glm::vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

uint64_t PhysicsWorld::colliderVersion() const {
    return impl_->colliderVersion();
}

// --- Impl: bodies and colliders ------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Scene& scene) : world(b2Vec2(0.0f, -9.81f)), scene_(&scene) {
    // The listener hears of contacts while Box2D steps; Impl::step has it deliver them once the
    // step and the pose updates are done.
    world.SetContactListener(&contacts_);
    // Takes a version at once, so that even a world without colliders differs from the other
    // worlds instead of sharing the initial 0.
    collidersChanged();
}

PhysicsWorld::Impl::~Impl() {
    // Components that outlive the world must not reach into it.
    for (auto& r : bodies_) {
        if (!r) continue;
        if (Body* b = r->component.get()) b->record_ = nullptr;
        for (auto& cr : r->colliders)
            if (Collider* c = cr->component.get()) c->record_ = nullptr;
    }
    // contacts_ is declared after world and so is destroyed first; the world must not keep a
    // pointer to it.
    world.SetContactListener(nullptr);
}

void PhysicsWorld::Impl::collidersChanged() {
    // One count for all worlds, so two worlds never share a version.
    static std::atomic<uint64_t> counter{0};
    // The increment is atomic, so worlds changing on different threads still get different
    // numbers.
    colliderVersion_ = ++counter;
}

Log& PhysicsWorld::Impl::log() const {
    return scene_->engine().log();
}

// Brings a collider into the world, once: a second call finds record_ set and does nothing. The
// Body may not have been shown yet, in which case ensureBody makes its record early and bodyShown
// later finds it.
void PhysicsWorld::Impl::colliderShown(Collider& c) {
    if (c.record_) return;
    if (Body* b = nearestBody(c.object())) {
        if (BodyRecord* r = ensureBody(*b)) attach(c, *r);
        return;
    }
    BodyRecord& own = makeBody(c.object(), nullptr);
    // An implicit body exists only for its one collider, so it goes again if the shape is refused.
    // A Body's own record stays in the same case, as it can hold other colliders or none.
    if (!attach(c, own)) destroyBody(own);
}

void PhysicsWorld::Impl::colliderHidden(Collider& c) {
    ColliderRecord* cr = c.record_;
    if (!cr) return;
    c.record_ = nullptr;
    collidersChanged();
    BodyRecord& r = *cr->owner;
    // The fixture goes before its record is erased, because its user data points to the record and
    // Box2D can still report the end of a contact while destroying it.
    r.body->DestroyFixture(cr->fixture);
    std::erase_if(r.colliders, [cr](const auto& p) { return p.get() == cr; });
    if (r.component) {
        // Box2D recomputes the mass from the remaining fixtures when one is destroyed, which drops
        // the mass the Body asked for.
        applyMass(r);
    } else {
        destroyBody(r);
    }
}

void PhysicsWorld::Impl::bodyShown(Body& b) {
    BodyRecord* r = ensureBody(b);
    if (!r) return;
    // A Body that arrives after its colliders takes them over from their own or an outer body.
    std::vector<Collider*> below;
    b.object().getAllInChildren(below);
    for (Collider* c : below) {
        // Skips colliders that are out of the world, those already on this body, and those below a
        // nested Body that is nearer to them.
        if (!c->record_ || c->record_->owner == r || nearestBody(c->object()) != &b) continue;
        // Hiding first is needed because colliderShown ignores a collider that still has a record.
        // It also destroys the implicit body the collider leaves behind.
        colliderHidden(*c);
        colliderShown(*c);
    }
}

void PhysicsWorld::Impl::bodyHidden(Body& b) {
    if (b.record_) destroyBody(*b.record_);
    b.velocity_ = glm::vec2(0.0f);  // shown again, it starts at rest
}

// Returns the Body's record, making it on first use, so Body and colliders can be shown in either
// order. The result is null while the Body's object is inactive.
PhysicsWorld::BodyRecord* PhysicsWorld::Impl::ensureBody(Body& b) {
    if (b.record_) return b.record_;
    if (!b.object().activeInHierarchy()) return nullptr;
    return &makeBody(b.object(), &b);
}

PhysicsWorld::BodyRecord& PhysicsWorld::Impl::makeBody(SceneObject& object, Body* component) {
    // Each record has its own heap allocation, so pointers to it stay valid when bodies_ grows or
    // is closed up.
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& r = *owned;
    r.world = this;
    r.component.reset(component);
    r.object.reset(&object);
    Pose2 pose = poseOf(object);
    if (!finite(pose)) {
        log().error("Physics: \"" + pathOf(object) +
                    "\" has a position or rotation that is not a finite number; its body starts at 0, 0");
        pose = Pose2{};
        r.badPoseLogged = true;
    }
    b2BodyDef def;
    // An implicit body is kinematic rather than static so that prepare can move it by velocity
    // when its object moves.
    def.type = component ? b2Type(component->kind) : b2_kinematicBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.body = world.CreateBody(&def);
    r.seen = pose;
    r.slot = bodies_.size();
    bodies_.push_back(std::move(owned));
    if (component) {
        component->record_ = &r;
        applyBodySettings(r, true);
        // This is the velocity set while the Body had no record; setVelocity keeps it there until
        // a Box2D body exists.
        const glm::vec2 v = component->velocity_;
        r.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    return r;
}

void PhysicsWorld::Impl::destroyBody(BodyRecord& r) {
    if (Body* b = r.component.get()) b->record_ = nullptr;
    // When colliderHidden calls this for an implicit body, the list is already empty and the
    // version has been raised, so it is not raised twice.
    if (!r.colliders.empty()) collidersChanged();
    for (auto& cr : r.colliders)
        if (Collider* c = cr->component.get()) c->record_ = nullptr;
    r.colliders.clear();
    world.DestroyBody(r.body);  // takes its fixtures and the freezeX joint with it
    // The anchor is a separate Box2D body that destroying r.body leaves behind. The joint between
    // them is already gone, so only the anchor remains to be destroyed.
    if (r.anchor) world.DestroyBody(r.anchor);
    bodies_[r.slot].reset();  // r is gone from here on
    // Closes the list up only when more than half the slots are empty. With 10 slots, the fifth
    // removal gives 10 <= 10 and returns; the sixth gives 12 and leaves 4 records, in their old
    // order.
    if (++emptySlots_ * 2 <= bodies_.size()) return;
    std::erase(bodies_, nullptr);
    // destroyBody finds a record by its slot, so the slots must match the new places before
    // another body is destroyed.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot = i;
    emptySlots_ = 0;
}

// Builds the collider's fixture on r and links the two records. On a bad shape it logs the reason
// and returns false with nothing changed; bad friction or restitution is only replaced by 0.
bool PhysicsWorld::Impl::attach(Collider& c, BodyRecord& r) {
    auto where = [&] {
        const ComponentType* t = scene_->engine().registry().typeOf(c);
        return (t ? t->name : std::string("Collider")) + " on \"" + pathOf(c.object()) + "\": ";
    };

    Pose2 frame = poseOf(*r.object);
    // The shape is built relative to the body's pose. If the object's pose is unusable, the pose
    // the Box2D body already has stands in for it.
    if (!finite(frame)) frame = Pose2{{r.body->GetPosition().x, r.body->GetPosition().y}, r.body->GetAngle()};
    FixtureShape shape;
    std::string error;
    if (!shape.build(c, frame, error)) {
        log().error(where() + error + "; it takes no part in physics");
        return false;
    }

    float friction = c.friction, restitution = c.restitution;
    // Written as a negated comparison so that NaN fails it too; infinity passes it and is caught
    // by isfinite.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        log().error(where() + "friction must be 0 or more, got " + Log::number(friction) + "; using 0");
        friction = 0.0f;
    }
    if (!(restitution >= 0.0f) || !std::isfinite(restitution)) {
        log().error(where() + "restitution must be 0 or more, got " + Log::number(restitution) + "; using 0");
        restitution = 0.0f;
    }

    auto cr = std::make_unique<ColliderRecord>();
    cr->owner = &r;
    cr->component.reset(&c);
    cr->generation = nextGeneration_++;
    cr->isTrigger = c.isTrigger;
    // The record keeps the component's raw value, not the corrected one. With friction -1 the
    // fixture gets 0 and the record -1, so syncColliderSettings sees no change at the next step.
    cr->friction = c.friction;
    cr->restitution = c.restitution;
    b2FixtureDef fd;
    fd.shape = shape.shape();
    // With density 1 a fixture's mass equals its area: a 2 by 3 box has mass 6. That is the body's
    // mass when Body::mass is 0.
    fd.density = 1.0f;
    fd.friction = friction;
    fd.restitution = restitution;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(cr.get());
    cr->fixture = r.body->CreateFixture(&fd);
    c.record_ = cr.get();
    collidersChanged();
    r.colliders.push_back(std::move(cr));
    applyMass(r);
    return true;
}

// Passes the Body's fields on to Box2D, all of them if initial, otherwise those that differ from
// the record. The record takes a bad value as well, so the error is logged when the value changes
// and not at every step.
void PhysicsWorld::Impl::applyBodySettings(BodyRecord& r, bool initial) {
    const Body& b = *r.component;
    b2Body& body = *r.body;
    auto where = [&b] { return "Body on \"" + pathOf(b.object()) + "\": "; };
    bool massChanged = initial, jointChanged = initial;
    if (initial || b.kind != r.kind) {
        r.kind = b.kind;
        body.SetType(b2Type(b.kind));
        // SetType and SetFixedRotation both make Box2D recompute the mass, so the asked-for mass
        // has to be applied again. The joint depends on both too: only dynamic bodies have one,
        // and its type follows whether the body may turn.
        massChanged = jointChanged = true;
    }
    if (initial || !same(b.gravityScale, r.gravityScale)) {
        r.gravityScale = b.gravityScale;
        if (std::isfinite(b.gravityScale)) {
            body.SetGravityScale(b.gravityScale);
            if (body.GetType() == b2_dynamicBody) body.SetAwake(true);
        } else {
            log().error(where() + "gravityScale must be a finite number; it stays " +
                        Log::number(body.GetGravityScale()));
        }
    }
    if (initial || !same(b.linearDamping, r.linearDamping)) {
        r.linearDamping = b.linearDamping;
        float damping = b.linearDamping;
        if (!(damping >= 0.0f) || !std::isfinite(damping)) {
            log().error(where() + "linearDamping must be 0 or more, got " + Log::number(damping) +
                        "; using 0");
            damping = 0.0f;
        }
        body.SetLinearDamping(damping);
    }
    if (initial || b.freezeRotation != r.freezeRotation) {
        r.freezeRotation = b.freezeRotation;
        body.SetFixedRotation(b.freezeRotation);
        massChanged = jointChanged = true;
    }
    if (initial || !same(b.mass, r.mass)) {
        r.mass = b.mass;
        if (!(b.mass >= 0.0f) || !std::isfinite(b.mass))
            log().error(where() + "mass must be 0 (from the colliders) or more, got " + Log::number(b.mass) +
                        "; using the colliders' mass");
        massChanged = true;
    }
    if (initial || b.freezeX != r.freezeX) {
        r.freezeX = b.freezeX;
        jointChanged = true;
    }
    // These two come last because they read the type and fixed rotation set above.
    if (massChanged) applyMass(r);
    if (jointChanged) syncFreezeX(r);
}

void PhysicsWorld::Impl::applyMass(BodyRecord& r) {
    const Body* b = r.component.get();
    if (!b || r.body->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' own mass, so repeated calls do not scale an already scaled
    // value, and a mass set back to 0 returns to the colliders' mass.
    r.body->ResetMassData();
    const float m = b->mass;
    if (!(m > 0.0f) || !std::isfinite(m)) return;
    b2MassData md;
    r.body->GetMassData(&md);
    // Same shape of inertia, scaled to the asked-for mass.
    md.I = md.mass > 0.0f ? md.I * (m / md.mass) : 0.0f;
    md.mass = m;
    r.body->SetMassData(&md);
}

void PhysicsWorld::Impl::syncFreezeX(BodyRecord& r) {
    const Body* b = r.component.get();
    const bool want = b && b->freezeX && r.body->GetType() == b2_dynamicBody;
    const bool turns = !r.body->IsFixedRotation();
    if (r.joint && (!want || r.jointTurns != turns)) {
        // The joint goes first: destroying the anchor would take the joint with it and leave
        // r.joint pointing at freed memory.
        world.DestroyJoint(r.joint);
        world.DestroyBody(r.anchor);
        r.joint = nullptr;
        r.anchor = nullptr;
    }
    // A joint that still fits is kept, and with it the x of its line. Rebuilding it would move the
    // line to wherever the body is now.
    if (!want || r.joint) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = r.body->GetPosition();
    r.anchor = world.CreateBody(&def);
    const b2Vec2 up(0.0f, 1.0f);
    // A joint rather than resetting x each step, so contacts see a body that cannot move sideways.
    // The prismatic joint also holds the angle; a body that may turn gets a springless wheel joint.
    if (turns) {
        b2WheelJointDef jd;
        jd.Initialize(r.anchor, r.body, r.body->GetPosition(), up);
        r.joint = world.CreateJoint(&jd);
    } else {
        b2PrismaticJointDef jd;
        jd.Initialize(r.anchor, r.body, r.body->GetPosition(), up);
        r.joint = world.CreateJoint(&jd);
    }
    r.jointTurns = turns;
}

// Carries changed collider fields over to the fixture. An invalid friction or restitution is noted
// in the record, but the fixture keeps its earlier value. Box2D uses a new friction or restitution
// for contacts made later, not for existing ones.
void PhysicsWorld::Impl::syncColliderSettings(ColliderRecord& cr) {
    const Collider* c = cr.component.get();
    if (!c) return;
    b2Fixture& f = *cr.fixture;
    if (c->isTrigger != cr.isTrigger) {
        cr.isTrigger = c->isTrigger;
        f.SetSensor(c->isTrigger);
    }
    if (!same(c->friction, cr.friction)) {
        cr.friction = c->friction;
        if (c->friction >= 0.0f && std::isfinite(c->friction)) f.SetFriction(c->friction);
    }
    if (!same(c->restitution, cr.restitution)) {
        cr.restitution = c->restitution;
        if (c->restitution >= 0.0f && std::isfinite(c->restitution)) f.SetRestitution(c->restitution);
    }
}

// --- Impl: operations of Body and Collider -------------------------------------------------------

void PhysicsWorld::Impl::setVelocity(Body& b, glm::vec2 v) {
    if (!finite(v)) {
        log().error("Body on \"" + pathOf(b.object()) +
                    "\": velocity must be finite numbers; it stays as it was");
        return;
    }
    // While there is a record, Box2D holds the velocity and velocity_ is not updated, which is why
    // velocity() makes the same choice.
    if (b.record_) {
        b.record_->body->SetLinearVelocity(b2Vec2(v.x, v.y));
    } else {
        b.velocity_ = v;
    }
}

glm::vec2 PhysicsWorld::Impl::velocity(const Body& b) const {
    if (!b.record_) return b.velocity_;
    const b2Vec2 v = b.record_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::Impl::teleport(Body& b, glm::vec2 p) {
    if (!finite(p)) {
        log().error("Body on \"" + pathOf(b.object()) +
                    "\": position must be finite numbers; it stays as it was");
        return;
    }
    SceneObject& o = b.object();
    o.setPosition(glm::vec3(p.x, p.y, o.position().z));
    if (BodyRecord* r = b.record_) {
        // Read back from the object because place needs the angle as well, which a teleport leaves
        // alone. place also moves the anchor, so a frozen-x body gets its line at the new x.
        const Pose2 pose = poseOf(o);
        place(*r, pose);
        // With the poses agreeing and the flag cleared, prepare does not take this move for one by
        // game code and place the body again.
        r->seen = pose;
        r->teleport = false;
    }
}

// Gives the centre of the collider's shape in world units, or just its object's position while it
// is out of the world. A fixture that is not a circle is read as a polygon, so shapes must be one
// of the two.
glm::vec2 PhysicsWorld::Impl::worldCentre(const Collider& c) const {
    if (!c.record_) {
        const glm::vec3 p = c.object().position();
        return {p.x, p.y};
    }
    const b2Fixture& f = *c.record_->fixture;
    const b2Shape* s = f.GetShape();
    const b2Vec2 local = s->GetType() == b2Shape::e_circle
                             ? static_cast<const b2CircleShape*>(s)->m_p
                             : static_cast<const b2PolygonShape*>(s)->m_centroid;
    // Turns the local centre and then shifts it: (1, 0) on a body at (3, 2) turned by 90 degrees
    // gives (3, 3). transformOf also covers a parked body, whose Box2D pose is out of date.
    const b2Vec2 w = b2Mul(transformOf(*c.record_->owner), local);
    return {w.x, w.y};
}

// Searches in two passes: Box2D's tree for bodies that are where Box2D has them, then the parked
// ones by their recorded pose. Both use the same test and end at the first hit.
bool PhysicsWorld::Impl::overlapCircle(glm::vec2 centre, float radius, LayerMask mask) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !finite(centre)) return false;
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        LayerMask mask;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            auto* cr = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
            if (cr && cr->owner->parked) return true;  // its place in the tree is stale
            return test(f, f->GetBody()->GetTransform());
        }
        // False once found.
        bool test(b2Fixture* f, const b2Transform& where) {
            if (f->IsSensor()) return true;  // ground tests must not see triggers
            auto* cr = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
            const Collider* c = cr ? cr->component.get() : nullptr;
            if (!c || !mask.contains(c->object().layer)) return true;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                // The tree compares boxes only, so the shapes are tested here. For centre (2, 1)
                // and radius 0.5 the box reaches (2.5, 1.5), yet a point at (2.45, 1.45) is about
                // 0.64 away and does not count.
                if (b2TestOverlap(&circle, 0, f->GetShape(), i, at, where)) {
                    hit = true;
                    return false;
                }
            }
            return true;
        }
    };
    Query q;
    q.circle.m_radius = radius;
    q.at.Set(b2Vec2(centre.x, centre.y), 0.0f);
    q.mask = mask;
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    world.QueryAABB(&q, box);
    for (size_t i = 0; i < bodies_.size() && !q.hit; ++i) {
        // A slot is null after its body was destroyed, until the list is closed up.
        if (!bodies_[i] || !bodies_[i]->parked) continue;
        const b2Transform where = transformOf(*bodies_[i]);
        // The loop needs no body: test records a hit in q and returns false, which ends this loop,
        // and q.hit then ends the outer one.
        for (b2Fixture* f = bodies_[i]->body->GetFixtureList(); f && q.test(f, where); f = f->GetNext()) {
        }
    }
    return q.hit;
}

}  // namespace platform
