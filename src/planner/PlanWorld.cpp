/*
 * Condenses a running scene into the plain numbers the planner works from. The first active
 * character gives position, speed and jump settings, the first active planet gives the turn, and
 * comets still flying within small enough ranges give two predicted restarts each. Component
 * lookups come from the PlanColliders passed in, which can carry them from one reading to the
 * next. Its refresh() runs once character and planet are chosen, since it sorts for that pair, and
 * before read(), which lists what that refresh found.
 */
#include "planner/PlanWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "run/Comet.hpp"
#include "run/PlanetRotate.hpp"
#include "run/PlayerMovement.hpp"

namespace {

// Restart ranges wider than this many points are far-off scenery, not a threat worth a plan.
constexpr long long kMaxRestartPoints = 400;

}  // namespace

bool PlanWorld::readScene(const platform::Scene& scene) {
    // A list that lives only for this call, so every collider is sorted from nothing; repeated
    // readings should use the overload that keeps one.
    PlanColliders colliders;
    return readScene(scene, colliders, true);
}

bool PlanWorld::readScene(const platform::Scene& scene, PlanColliders& colliders, bool withShapes) {
    PlanColliders::Actors& actors = colliders.actors(scene);
    const PlanColliders::Actors::Character* who = nullptr;
    for (const PlanColliders::Actors::Character& c : actors.characters)
        if (c.movement->isActive()) {
            who = &c;
            break;
        }
    // Nothing has been written yet, so on false the fields still hold the previous reading.
    if (!who) return false;
    const PlayerMovement* pm = who->movement;
    const platform::SceneObject& me = pm->object();
    const glm::vec3 at = me.position();
    column = at.x;
    y = at.y;
    const platform::Body* body = who->body;
    vy = body ? body->velocity().y : 0.0f;
    gravity = scene.physics().gravity().y * (body ? body->gravityScale : 1.0f);
    jumps = pm->extraJumps;
    isPlanet = pm->isPlanet;
    jumpForce = pm->JumpForce;
    extraJumpsValue = pm->extraJumpsValue;
    checkRadius = pm->checkRadius;
    radius = who->circle ? who->circle->radius * PlanColliders::largerScale(me) : kRadius;
    const auto* feet = pm->groundCheck.get();
    feetOffset = feet ? feet->position().y - at.y : kFeetOffset;

    const platform::Time& time = scene.engine().time();
    frameTime = (1.0f / 60.0f) * time.scale;
    fixedStep = time.fixedStep;
    // The remainder of the clock over the step: 1.05 s with a 0.02 s step leaves about 0.01 s. A
    // step of zero would make fmod return NaN.
    accumulator = fixedStep > 0.0f ? std::fmod(time.time, static_cast<double>(fixedStep)) : 0.0;

    const PlanetRotate* planet = nullptr;
    for (const PlanetRotate* p : actors.planets)
        if (p->isActive()) {
            planet = p;
            break;
        }
    if (planet) {
        const glm::vec3 c = planet->object().position();
        planetCentre = {c.x, c.y};
        planetDegreesPerSecond = planet->pRotate.z;
    } else {
        planetCentre = glm::vec2(0.0f);
        planetDegreesPerSecond = 0.0f;
    }

    // A comet starts over once past border2, at a whole-number point drawn from its ranges; the flight
    // after next starts a lap later, a lap being the way from the mean restart point to border2.
    // The list is rewritten in place, so a reading every frame keeps the room it had.
    size_t restarts = 0;
    for (PlanColliders::Actors::Flyer& flyer : actors.comets) {
        const Comet* comet = flyer.comet;
        if (!comet->isActive()) continue;
        const float x = comet->object().position().x;
        if (x <= static_cast<float>(comet->border1)) continue;  // stuck: it no longer flies
        // Upper bounds are exclusive and an empty range is widened to one point: 5 to 5 becomes 5
        // to 6, which yields only 5.
        const int x1 = comet->otX1, x2 = std::max(comet->otX2, comet->otX1 + 1);
        const int y1 = comet->otY1, y2 = std::max(comet->otY2, comet->otY1 + 1);
        if (static_cast<long long>(x2 - x1) * (y2 - y1) > kMaxRestartPoints)
            continue;  // too wide to matter here
        // Growing may move the elements, so the two references are taken only afterwards.
        if (cometRestarts.size() < restarts + 2) cometRestarts.resize(restarts + 2);
        CometRestart& next = cometRestarts[restarts];
        CometRestart& after = cometRestarts[restarts + 1];
        restarts += 2;
        next.speed = PlanColliders::kCometSpeed;
        next.spread = PlanColliders::kCometSpread;
        next.vanishX = static_cast<float>(comet->border2);
        next.radius =
            flyer.circle ? flyer.circle->radius * PlanColliders::largerScale(comet->object()) : 0.0f;
        // The points depend on the four bounds alone, so they are rebuilt only when a bound
        // differs.
        if (!flyer.made || flyer.x1 != x1 || flyer.x2 != x2 || flyer.y1 != y1 || flyer.y2 != y2) {
            flyer.made = true;
            flyer.x1 = x1;
            flyer.x2 = x2;
            flyer.y1 = y1;
            flyer.y2 = y2;
            flyer.starts.clear();
            for (int sx = x1; sx < x2; ++sx)
                for (int sy = y1; sy < y2; ++sy)
                    flyer.starts.emplace_back(static_cast<float>(sx), static_cast<float>(sy));
        }
        next.starts = flyer.starts;
        // At the mean speed of 12.5, x = 30 with border2 = -20 gives 50 / 12.5 = 4 s; a comet
        // already past border2 gives 0.
        next.restart = std::max(0.0f, (x - static_cast<float>(comet->border2)) / PlanColliders::kCometSpeed);
        // The mean of the whole numbers x1 to x2 - 1: for 10 to 13 that is 11, so with border2 =
        // -14 a lap takes 25 / 12.5 = 2 s.
        const float lap = (0.5f * static_cast<float>(x1 + x2 - 1) - static_cast<float>(comet->border2)) /
                          PlanColliders::kCometSpeed;
        after = next;
        after.restart += std::max(lap, 0.0f);
    }
    // Drops entries left from an earlier reading that had more comets.
    cometRestarts.resize(restarts);

    colliders.refresh(scene, *pm, planet);
    if (withShapes) colliders.read(shapes);
    return true;
}
