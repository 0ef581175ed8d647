#include "planner/PlanWorld.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/mat4x4.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "run/ChangeMap.hpp"
#include "run/Comet.hpp"
#include "run/Comet2.hpp"
#include "run/Damageable.hpp"
#include "run/Final.hpp"
#include "run/PlanetRotate.hpp"
#include "run/PlayerMovement.hpp"
#include "run/PortalChanger.hpp"

namespace {

// Comets draw a speed factor of 2 or 3 each frame and fly at 5 units per second per unit of it.
constexpr float kCometSpeed = 5.0f * 2.5f;
// Its speed factor is 2 or 3, drawn each frame: each frame's step along its flight is off the mean by
// 0.5 * 5 / 60 * sqrt(2) units either way, so sixty frames put it 0.46 units off (one deviation).
constexpr float kCometSpread = 0.46f;
constexpr float kFastCometSpeed = 5.0f * 200.0f;
// Restart ranges wider than this many points are far-off scenery, not a threat worth a plan.
constexpr long long kMaxRestartPoints = 400;

bool within(const platform::SceneObject& o, const platform::SceneObject& root) {
    for (const platform::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

template <class T>
const T* onSelfOrAbove(const platform::SceneObject& o) {
    for (const platform::SceneObject* p = &o; p; p = p->parent())
        if (const T* t = p->get<T>()) return t;
    return nullptr;
}

float largerScale(const platform::SceneObject& o) {
    const glm::vec3 s = o.lossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

}  // namespace

bool PlanWorld::readScene(const platform::Scene& scene) {
    const PlayerMovement* pm = nullptr;
    for (const PlayerMovement* p : scene.findAllCached<PlayerMovement>())
        if (p->isActive()) {
            pm = p;
            break;
        }
    if (!pm) return false;
    const platform::SceneObject& me = pm->object();
    const glm::vec3 at = me.position();
    column = at.x;
    y = at.y;
    const auto* body = me.get<platform::Body>();
    vy = body ? body->velocity().y : 0.0f;
    gravity = scene.physics().gravity().y * (body ? body->gravityScale : 1.0f);
    jumps = pm->extraJumps;
    isPlanet = pm->isPlanet;
    jumpForce = pm->JumpForce;
    extraJumpsValue = pm->extraJumpsValue;
    checkRadius = pm->checkRadius;
    if (const auto* circle = me.get<platform::CircleCollider>()) radius = circle->radius * largerScale(me);
    if (const auto* feet = pm->groundCheck.get()) feetOffset = feet->position().y - at.y;

    const platform::Time& time = scene.engine().time();
    frameTime = (1.0f / 60.0f) * time.scale;
    fixedStep = time.fixedStep;
    accumulator = fixedStep > 0.0f ? std::fmod(time.time, static_cast<double>(fixedStep)) : 0.0;

    const PlanetRotate* planet = nullptr;
    for (const PlanetRotate* p : scene.findAllCached<PlanetRotate>())
        if (p->isActive()) {
            planet = p;
            break;
        }
    if (planet) {
        const glm::vec3 c = planet->object().position();
        planetCentre = {c.x, c.y};
        planetDegreesPerSecond = planet->pRotate.z;
    } else {
        planetDegreesPerSecond = 0.0f;
    }

    // A comet starts over once past border2, at a whole-number point drawn from its ranges; the flight
    // after next starts a lap later, a lap being the way from the mean restart point to border2.
    cometRestarts.clear();
    for (const Comet* comet : scene.findAllCached<Comet>()) {
        if (!comet->isActive()) continue;
        const float x = comet->object().position().x;
        if (x <= static_cast<float>(comet->border1)) continue;  // stuck: it no longer flies
        CometRestart next;
        next.speed = kCometSpeed;
        next.spread = kCometSpread;
        next.vanishX = static_cast<float>(comet->border2);
        if (const auto* circle = comet->object().get<platform::CircleCollider>())
            next.radius = circle->radius * largerScale(comet->object());
        const int x1 = comet->otX1, x2 = std::max(comet->otX2, comet->otX1 + 1);
        const int y1 = comet->otY1, y2 = std::max(comet->otY2, comet->otY1 + 1);
        if (static_cast<long long>(x2 - x1) * (y2 - y1) > kMaxRestartPoints)
            continue;  // too wide to matter here
        for (int sx = x1; sx < x2; ++sx)
            for (int sy = y1; sy < y2; ++sy)
                next.starts.emplace_back(static_cast<float>(sx), static_cast<float>(sy));
        next.restart = std::max(0.0f, (x - static_cast<float>(comet->border2)) / kCometSpeed);
        const float lap =
            (0.5f * static_cast<float>(x1 + x2 - 1) - static_cast<float>(comet->border2)) / kCometSpeed;
        cometRestarts.push_back(next);
        next.restart += std::max(lap, 0.0f);
        cometRestarts.push_back(std::move(next));
    }

    shapes.clear();
    for (const platform::Collider* c : scene.findAllCached<platform::Collider>()) {
        if (!c->inWorld()) continue;
        const platform::SceneObject& o = c->object();
        if (within(o, me)) continue;
        PlanShape s;
        if (c->isTrigger) {
            if (o.get<Damageable>()) {
                s.role = PlanShape::Role::Hazard;
            } else if (o.get<ChangeMap>() || o.get<PortalChanger>()) {
                s.role = PlanShape::Role::Exit;
            } else if (o.get<Final>()) {
                s.role = PlanShape::Role::Enter;
            } else {
                continue;  // pickups and the like
            }
        } else {
            s.role = PlanShape::Role::Solid;
            s.ground = pm->whatIsGround.contains(o.layer);
        }
        platform::ColliderShape local;
        std::string error;
        if (!c->localShape(local, error)) continue;
        const glm::mat4 m = o.worldMatrix();
        auto toWorld = [&m](glm::vec2 p) {
            const glm::vec4 w = m * glm::vec4(p.x, p.y, 0.0f, 1.0f);
            return glm::vec2(w.x, w.y);
        };
        if (local.kind == platform::ColliderShape::Kind::Circle) {
            s.circle = true;
            s.centre = toWorld(local.centre);
            s.radius = local.radius * largerScale(o);
        } else {
            for (const auto& p : local.points) s.points.push_back(toWorld(p));
        }
        if (planet && within(o, planet->object())) {
            s.motion = PlanShape::Motion::Planet;
        } else if (const Comet* comet = onSelfOrAbove<Comet>(o)) {
            s.motion = PlanShape::Motion::Linear;
            s.velocity = {-kCometSpeed, -kCometSpeed};
            s.vanishX = static_cast<float>(comet->border2);
            s.spread = kCometSpread;
        } else if (onSelfOrAbove<Comet2>(o)) {
            s.motion = PlanShape::Motion::Linear;
            s.velocity = {-kFastCometSpeed, -kFastCometSpeed};
            s.vanishX = -1000.0f;
        }
        shapes.push_back(std::move(s));
    }
    return true;
}
