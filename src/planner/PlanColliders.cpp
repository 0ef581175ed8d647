#include "planner/PlanColliders.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/mat4x4.hpp>

#include "platform/core/Scene.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "run/ChangeMap.hpp"
#include "run/Comet.hpp"
#include "run/Comet2.hpp"
#include "run/Damageable.hpp"
#include "run/Final.hpp"
#include "run/PlanetRotate.hpp"
#include "run/PlayerMovement.hpp"
#include "run/PortalChanger.hpp"

namespace {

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

}  // namespace

float PlanColliders::largerScale(const platform::SceneObject& o) {
    const glm::vec3 s = o.lossyScale();
    return std::max(std::abs(s.x), std::abs(s.y));
}

const PlanColliders::Actors& PlanColliders::actors(const platform::Scene& scene) {
    if (actorsVersion_ == scene.structureVersion()) return actors_;
    actorsVersion_ = scene.structureVersion();
    actors_.characters.clear();
    for (const PlayerMovement* p : scene.findAllCached<PlayerMovement>())
        actors_.characters.push_back(
            {p, p->object().get<platform::Body>(), p->object().get<platform::CircleCollider>()});
    actors_.planets.clear();
    for (const PlanetRotate* p : scene.findAllCached<PlanetRotate>()) actors_.planets.push_back(p);
    actors_.comets.clear();
    for (const Comet* c : scene.findAllCached<Comet>())
        actors_.comets.push_back({c, c->object().get<platform::CircleCollider>()});
    return actors_;
}

void PlanColliders::refresh(const platform::Scene& scene, const PlayerMovement& character,
                            const PlanetRotate* planet) {
    if (character_ != &character || planet_ != planet) {
        character_ = &character;
        planet_ = planet;
        entries_.clear();
        order_.clear();
        listVersion_ = 0;
    }
    const uint64_t listVersion = scene.cachedVersion<platform::Collider>();
    const uint64_t worldVersion = scene.physics().colliderVersion();
    // The same colliders under the same objects, none come into the world or gone from it.
    if (listVersion == listVersion_ && worldVersion == worldVersion_ && !deep_) return;
    if (listVersion != listVersion_) {
        listVersion_ = listVersion;
        const auto found = scene.findAllCached<platform::Collider>();
        if (!std::equal(found.begin(), found.end(), order_.begin(), order_.end())) {
            std::vector<const platform::Collider*> now(found.begin(), found.end());
            std::vector<Entry> before = std::move(entries_);
            entries_.clear();
            entries_.reserve(now.size());
            size_t j = 0;  // the lists keep their order, so the old entry is found walking on
            for (const platform::Collider* c : now) {
                size_t k = j;
                while (k < before.size() && before[k].collider != c) ++k;
                if (k < before.size()) {
                    entries_.push_back(std::move(before[k]));
                    j = k + 1;
                } else {
                    Entry e;
                    e.collider = c;
                    e.life = c->lifeToken();
                    entries_.push_back(std::move(e));
                }
            }
            order_ = std::move(now);
        }
    }
    worldVersion_ = worldVersion;
    deep_ = false;
    live_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider->inWorld()) continue;
        if (sort(e)) deep_ = true;
        if (e.kept) live_.push_back(i);
    }
}

bool PlanColliders::sort(Entry& e) {
    const platform::Collider* c = e.collider;
    const platform::SceneObject& o = c->object();
    std::array<const platform::SceneObject*, kChain> chain{};
    int depth = 0;
    bool deep = false;
    for (const platform::SceneObject* p = &o; p; p = p->parent()) {
        if (depth == kChain) {
            deep = true;
            break;
        }
        chain[static_cast<size_t>(depth++)] = p;
    }
    if (e.sorted && !deep && chain == e.chain && !e.life.expired()) return false;
    e.life = c->lifeToken();
    e.chain = chain;
    e.sorted = true;
    e.serial = ++serials_;
    e.kept = false;
    e.role = PlanShape::Role::Solid;
    e.ground = false;
    e.motion = PlanShape::Motion::Fixed;
    e.comet = nullptr;
    if (within(o, character_->object())) return deep;
    if (c->isTrigger) {
        if (o.get<Damageable>()) {
            e.role = PlanShape::Role::Hazard;
        } else if (o.get<ChangeMap>() || o.get<PortalChanger>()) {
            e.role = PlanShape::Role::Exit;
        } else if (o.get<Final>()) {
            e.role = PlanShape::Role::Enter;
        } else {
            return deep;  // pickups and the like
        }
    } else {
        e.ground = character_->whatIsGround.contains(o.layer);
    }
    platform::ColliderShape local;
    std::string error;
    if (!c->localShape(local, error)) return deep;
    if (planet_ && within(o, planet_->object())) {
        e.motion = PlanShape::Motion::Planet;
    } else if (const Comet* comet = onSelfOrAbove<Comet>(o)) {
        e.motion = PlanShape::Motion::Linear;
        e.comet = comet;
    } else if (onSelfOrAbove<Comet2>(o)) {
        e.motion = PlanShape::Motion::Linear;
    }
    e.kept = true;
    return deep;
}

void PlanColliders::layout(std::vector<uint64_t>& out) const {
    out.clear();
    for (const size_t i : live_) out.push_back(entries_[i].serial);
}

void PlanColliders::cometXs(std::vector<float>& out) const {
    out.clear();
    PlanShape s;
    for (const size_t i : live_)
        if (entries_[i].motion == PlanShape::Motion::Linear && shapeOf(entries_[i], s))
            out.push_back(s.circle ? s.centre.x : s.points.front().x);
}

void PlanColliders::read(std::vector<PlanShape>& out) const {
    out.clear();
    for (const size_t i : live_) {
        PlanShape s;
        if (shapeOf(entries_[i], s)) out.push_back(std::move(s));
    }
}

bool PlanColliders::shapeOf(const Entry& e, PlanShape& s) const {
    platform::ColliderShape local;
    std::string error;
    if (!e.collider->localShape(local, error)) return false;
    const platform::SceneObject& o = e.collider->object();
    s = PlanShape{};
    s.role = e.role;
    s.ground = e.ground;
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
    s.motion = e.motion;
    if (e.motion == PlanShape::Motion::Linear && e.comet) {
        s.velocity = {-kCometSpeed, -kCometSpeed};
        s.vanishX = static_cast<float>(e.comet->border2);
        s.spread = kCometSpread;
    } else if (e.motion == PlanShape::Motion::Linear) {
        s.velocity = {-kFastCometSpeed, -kFastCometSpeed};
        s.vanishX = -1000.0f;
    }
    return true;
}
