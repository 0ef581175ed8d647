#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace platform {

namespace {

constexpr float kTwoPi = 6.2831853071795864f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// How far a frozen-x body may be off its line after a step before it is put back. Within it the
// joint pulls the body back itself over the next steps, which lets a landing on a corner resolve
// (that can take the body 0.2 aside for a step).
constexpr float kFrozenSlack = 0.25f;

// The turn about z of a rotation: where its x axis points, as the camera sees it.
float angleOf(const glm::quat& q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

Pose2 poseOf(const SceneObject& o) {
    const glm::vec3 p = o.position();
    return {{p.x, p.y}, angleOf(o.rotation())};
}

bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool finite(const Pose2& p) {
    return finite(p.position) && std::isfinite(p.angle);
}
bool samePose(const Pose2& a, const Pose2& b) {
    return a.position == b.position && a.angle == b.angle;
}

// Bit for bit, so that a NaN set by code counts as one change rather than one per step.
bool same(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Into [-pi, pi]: a body turns the short way round to its object's angle.
float wrapAngle(float a) {
    return std::remainder(a, kTwoPi);
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

b2BodyType b2Type(BodyKind k) {
    switch (k) {
        case BodyKind::Dynamic:
            return b2_dynamicBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

std::string pathOf(const SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name : o.name;
}

Body* nearestBody(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (auto* b = p->get<Body>()) return b;
    return nullptr;
}

// Objects waiting for removal at the end of the frame count as gone already.
bool present(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->removing()) return false;
    return true;
}

glm::vec2 toLocal(const Pose2& frame, glm::vec2 world) {
    const glm::vec2 d = world - frame.position;
    const float c = std::cos(frame.angle), s = std::sin(frame.angle);
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// What Box2D would otherwise assert on or quietly change: the corner count, corners it would weld
// together, a concave or self-crossing outline, no area.
bool checkConvex(const std::vector<glm::vec2>& pts, std::string& error) {
    const size_t n = pts.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) {
        error = "a polygon needs 3 to 8 points, got " + std::to_string(n);
        return false;
    }
    for (const auto& p : pts) {
        if (!finite(p)) {
            error = "a point is not a finite number";
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (glm::length(pts[i] - pts[j]) < b2_linearSlop) {
                error = "points " + std::to_string(i) + " and " + std::to_string(j) + " are closer than " +
                        number(b2_linearSlop) + " units";
                return false;
            }
        }
    }
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) area += cross(pts[i], pts[(i + 1) % n]);
    area *= 0.5f;
    if (std::abs(area) <= b2_linearSlop * b2_linearSlop) {
        error = "the polygon has no area";
        return false;
    }
    // Convex: every point lies on the inner side of every edge (or on its line).
    const float side = area > 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = pts[i], edge = pts[(i + 1) % n] - a;
        for (size_t j = 0; j < n; ++j) {
            const glm::vec2 d = pts[j] - a;
            if (side * cross(edge, d) < -1e-6f * glm::length(edge) * glm::length(d)) {
                error = "the points do not go round a convex outline";
                return false;
            }
        }
    }
    return true;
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

// --- Impl: bodies and colliders ------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Scene& scene) : world(b2Vec2(0.0f, -9.81f)), scene_(&scene) {
    world.SetContactListener(this);
}

PhysicsWorld::Impl::~Impl() {
    // Components that outlive the world must not reach into it.
    for (auto& r : bodies_) {
        if (Body* b = r->component.get()) b->record_ = nullptr;
        for (auto& cr : r->colliders)
            if (Collider* c = cr->component.get()) c->record_ = nullptr;
    }
    world.SetContactListener(nullptr);
}

Log& PhysicsWorld::Impl::log() const {
    return scene_->engine().log();
}

void PhysicsWorld::Impl::colliderShown(Collider& c) {
    if (c.record_) return;
    if (Body* b = nearestBody(c.object())) {
        if (BodyRecord* r = ensureBody(*b)) attach(c, *r);
        return;
    }
    BodyRecord& own = makeBody(c.object(), nullptr);
    if (!attach(c, own)) destroyBody(own);
}

void PhysicsWorld::Impl::colliderHidden(Collider& c) {
    ColliderRecord* cr = c.record_;
    if (!cr) return;
    c.record_ = nullptr;
    BodyRecord& r = *cr->owner;
    r.body->DestroyFixture(cr->fixture);
    std::erase_if(r.colliders, [cr](const auto& p) { return p.get() == cr; });
    if (r.component) {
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
        if (!c->record_ || c->record_->owner == r || nearestBody(c->object()) != &b) continue;
        colliderHidden(*c);
        colliderShown(*c);
    }
}

void PhysicsWorld::Impl::bodyHidden(Body& b) {
    if (b.record_) destroyBody(*b.record_);
    b.velocity_ = glm::vec2(0.0f);  // shown again, it starts at rest
}

PhysicsWorld::BodyRecord* PhysicsWorld::Impl::ensureBody(Body& b) {
    if (b.record_) return b.record_;
    if (!b.object().activeInHierarchy()) return nullptr;
    return &makeBody(b.object(), &b);
}

PhysicsWorld::BodyRecord& PhysicsWorld::Impl::makeBody(SceneObject& object, Body* component) {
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
    def.type = component ? b2Type(component->kind) : b2_kinematicBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.body = world.CreateBody(&def);
    r.seen = pose;
    bodies_.push_back(std::move(owned));
    if (component) {
        component->record_ = &r;
        applyBodySettings(r, true);
        const glm::vec2 v = component->velocity_;
        r.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    return r;
}

void PhysicsWorld::Impl::destroyBody(BodyRecord& r) {
    if (Body* b = r.component.get()) b->record_ = nullptr;
    for (auto& cr : r.colliders)
        if (Collider* c = cr->component.get()) c->record_ = nullptr;
    r.colliders.clear();
    world.DestroyBody(r.body);  // takes its fixtures and the freezeX joint with it
    if (r.anchor) world.DestroyBody(r.anchor);
    const BodyRecord* gone = &r;
    std::erase_if(bodies_, [gone](const auto& p) { return p.get() == gone; });
}

bool PhysicsWorld::Impl::attach(Collider& c, BodyRecord& r) {
    auto where = [&] {
        const ComponentType* t = scene_->engine().registry().typeOf(c);
        return (t ? t->name : std::string("Collider")) + " on \"" + pathOf(c.object()) + "\": ";
    };

    // The shape goes into the body's frame: the collider's object may sit below the body's object.
    Pose2 frame = poseOf(*r.object);
    if (!finite(frame)) frame = Pose2{{r.body->GetPosition().x, r.body->GetPosition().y}, r.body->GetAngle()};
    const glm::mat4 m = c.object().worldMatrix();
    auto toBody = [&](glm::vec2 p) {
        const glm::vec4 w = m * glm::vec4(p.x, p.y, 0.0f, 1.0f);
        return toLocal(frame, glm::vec2(w.x, w.y));
    };

    ColliderShape shape;
    std::string error;
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* built = nullptr;
    if (c.localShape(shape, error)) {
        if (shape.kind == ColliderShape::Kind::Circle) {
            const glm::vec3 s = c.object().lossyScale();
            const float radius = shape.radius * std::max(std::abs(s.x), std::abs(s.y));
            const glm::vec2 centre = toBody(shape.centre);
            if (!(radius >= b2_linearSlop) || !std::isfinite(radius)) {
                error = "the radius comes to " + number(radius) +
                        " with the object's scale; it must be at least " + number(b2_linearSlop);
            } else if (!finite(centre)) {
                error = "the centre is not a finite number";
            } else {
                circle.m_radius = radius;
                circle.m_p.Set(centre.x, centre.y);
                built = &circle;
            }
        } else {
            std::vector<glm::vec2> pts;
            for (const auto& p : shape.points) pts.push_back(toBody(p));
            if (checkConvex(pts, error)) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < pts.size(); ++i) v[i].Set(pts[i].x, pts[i].y);
                polygon.Set(v, static_cast<int32>(pts.size()));
                built = &polygon;
            }
        }
    }
    if (!built) {
        log().error(where() + error + "; it takes no part in physics");
        return false;
    }

    float friction = c.friction, restitution = c.restitution;
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        log().error(where() + "friction must be 0 or more, got " + number(friction) + "; using 0");
        friction = 0.0f;
    }
    if (!(restitution >= 0.0f) || !std::isfinite(restitution)) {
        log().error(where() + "restitution must be 0 or more, got " + number(restitution) + "; using 0");
        restitution = 0.0f;
    }

    auto cr = std::make_unique<ColliderRecord>();
    cr->owner = &r;
    cr->component.reset(&c);
    cr->generation = nextGeneration_++;
    cr->isTrigger = c.isTrigger;
    cr->friction = c.friction;
    cr->restitution = c.restitution;
    b2FixtureDef fd;
    fd.shape = built;
    fd.density = 1.0f;
    fd.friction = friction;
    fd.restitution = restitution;
    fd.isSensor = c.isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(cr.get());
    cr->fixture = r.body->CreateFixture(&fd);
    c.record_ = cr.get();
    r.colliders.push_back(std::move(cr));
    applyMass(r);
    return true;
}

void PhysicsWorld::Impl::applyBodySettings(BodyRecord& r, bool initial) {
    const Body& b = *r.component;
    b2Body& body = *r.body;
    auto where = [&b] { return "Body on \"" + pathOf(b.object()) + "\": "; };
    bool massChanged = initial, jointChanged = initial;
    if (initial || b.kind != r.kind) {
        r.kind = b.kind;
        body.SetType(b2Type(b.kind));
        massChanged = jointChanged = true;
    }
    if (initial || !same(b.gravityScale, r.gravityScale)) {
        r.gravityScale = b.gravityScale;
        if (std::isfinite(b.gravityScale)) {
            body.SetGravityScale(b.gravityScale);
            if (body.GetType() == b2_dynamicBody) body.SetAwake(true);
        } else {
            log().error(where() + "gravityScale must be a finite number; it stays " +
                        number(body.GetGravityScale()));
        }
    }
    if (initial || !same(b.linearDamping, r.linearDamping)) {
        r.linearDamping = b.linearDamping;
        float damping = b.linearDamping;
        if (!(damping >= 0.0f) || !std::isfinite(damping)) {
            log().error(where() + "linearDamping must be 0 or more, got " + number(damping) + "; using 0");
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
            log().error(where() + "mass must be 0 (from the colliders) or more, got " + number(b.mass) +
                        "; using the colliders' mass");
        massChanged = true;
    }
    if (initial || b.freezeX != r.freezeX) {
        r.freezeX = b.freezeX;
        jointChanged = true;
    }
    if (massChanged) applyMass(r);
    if (jointChanged) syncFreezeX(r);
}

void PhysicsWorld::Impl::applyMass(BodyRecord& r) {
    const Body* b = r.component.get();
    if (!b || r.body->GetType() != b2_dynamicBody) return;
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
        world.DestroyJoint(r.joint);
        world.DestroyBody(r.anchor);
        r.joint = nullptr;
        r.anchor = nullptr;
    }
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
        const Pose2 pose = poseOf(o);
        place(*r, pose);
        r->seen = pose;
        r->teleport = false;
    }
}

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
    const b2Vec2 w = f.GetBody()->GetWorldPoint(local);
    return {w.x, w.y};
}

// --- Impl: the step ------------------------------------------------------------------------------

void PhysicsWorld::Impl::place(BodyRecord& r, const Pose2& pose) {
    r.body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
    if (r.anchor) r.anchor->SetTransform(b2Vec2(pose.position.x, pose.position.y), 0.0f);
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
    for (size_t i = 0; i < bodies_.size(); ++i) prepare(*bodies_[i], dt);
    stepping_ = true;
    world.Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    for (auto& r : bodies_) holdFrozenX(*r);
    for (auto& r : bodies_) writeBack(*r);
    deliver();
}

void PhysicsWorld::Impl::record(b2Contact* contact, bool enter) {
    // Outside a step, contacts end because a fixture or body is being taken away: hidden or
    // removed objects leave silently.
    if (!stepping_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    if (!a->IsSensor()) std::swap(a, b);
    auto* ta = reinterpret_cast<ColliderRecord*>(a->GetUserData().pointer);
    auto* tb = reinterpret_cast<ColliderRecord*>(b->GetUserData().pointer);
    if (!ta || !tb) return;
    events_.push_back(TriggerEvent{enter, ta->component, tb->component, ta->generation, tb->generation});
}

void PhysicsWorld::Impl::deliver() {
    // Box2D reports contacts in an order fixed by the sequence of calls, so delivery repeats exactly.
    std::vector<TriggerEvent> list = std::move(events_);
    events_.clear();
    for (const TriggerEvent& e : list) {
        // Checked before every call: a callback may hide, remove or re-show either side.
        auto valid = [&e] {
            const Collider* t = e.trigger.get();
            const Collider* o = e.other.get();
            return t && o && t->record_ && o->record_ && t->record_->generation == e.triggerGeneration &&
                   o->record_->generation == e.otherGeneration && present(t->object()) &&
                   present(o->object());
        };
        auto tell = [&](SceneObject& target, Collider& about) {
            std::vector<Ref<Component>> receivers;
            for (const auto& c : target.components()) receivers.emplace_back(c.get());
            for (auto& ref : receivers) {
                if (!valid()) return false;
                if (Component* c = ref.get()) {
                    if (e.enter) {
                        Collider::sendTriggerEnter(*c, about);
                    } else {
                        Collider::sendTriggerExit(*c, about);
                    }
                }
            }
            return true;
        };
        if (!valid()) continue;
        Collider& trigger = *e.trigger.get();
        Collider& other = *e.other.get();
        if (tell(trigger.object(), other)) tell(other.object(), trigger);
    }
}

bool PhysicsWorld::Impl::overlapCircle(glm::vec2 centre, float radius, LayerMask mask) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !finite(centre)) return false;
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        LayerMask mask;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            if (f->IsSensor()) return true;  // ground tests must not see triggers
            auto* cr = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
            const Collider* c = cr ? cr->component.get() : nullptr;
            if (!c || !mask.contains(c->object().layer)) return true;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                if (b2TestOverlap(&circle, 0, f->GetShape(), i, at, f->GetBody()->GetTransform())) {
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
    return q.hit;
}

}  // namespace platform
