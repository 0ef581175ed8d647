/*
 * Keeps a list of the scene's colliders that matter for planning, sorted by role and motion, and
 * turns them into world-space shapes on request. refresh() comes first: it compares version
 * numbers, and when something changed follow() matches the new collider list to the old slots and
 * sort() classifies what is new or has moved in the tree. layout(), cometXs() and read() then walk
 * the live slots that refresh() left. Classification is kept between calls, while positions are
 * worked out anew at each reading.
 */
#include "planner/PlanColliders.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// An object counts as within itself, so a collider sitting directly on the planet or the character
// is found too.
bool within(const platform::SceneObject& o, const platform::SceneObject& root) {
    for (const platform::SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// How many colliders two lists share at their start, or before their ends; long runs are
// compared a block at a time.
constexpr size_t kBlock = 32;

// Compares addresses only, never the colliders behind them. With 70 equal entries two blocks cover
// 64 and the single steps the last 6; a block that differs is walked singly to find the exact
// place. `n` must not exceed either list.
size_t sharedHead(const platform::Collider* const* a, const platform::Collider* const* b, size_t n) {
    size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock * sizeof(*a)) == 0) i += kBlock;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// The same from the back: both pointers stand one past the last element, and the result counts
// entries before them.
size_t sharedTail(const platform::Collider* const* aEnd, const platform::Collider* const* bEnd, size_t n) {
    size_t i = 0;
    while (i + kBlock <= n && std::memcmp(aEnd - i - kBlock, bEnd - i - kBlock, kBlock * sizeof(*aEnd)) == 0)
        i += kBlock;
    while (i < n && aEnd[-1 - static_cast<std::ptrdiff_t>(i)] == bEnd[-1 - static_cast<std::ptrdiff_t>(i)])
        ++i;
    return i;
}

// The fourth component is 1 so that the matrix's translation applies as well as its turn and
// scale.
glm::vec2 toWorld(const glm::mat4& m, glm::vec2 p) {
    const glm::vec4 w = m * glm::vec4(p.x, p.y, 0.0f, 1.0f);
    return glm::vec2(w.x, w.y);
}

// The nearest one wins, starting with the object itself, so a collider on a child belongs to the
// mover above it.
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

PlanColliders::Actors& PlanColliders::actors(const platform::Scene& scene) {
    // The component lookups are repeated only when the scene's structure version changes. Until
    // then the same pointers are handed out, and an actor's body or circle may be null.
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
    // Roles, ground and motion are decided against this character and this planet, so another of
    // either makes every entry worthless and the list starts from nothing.
    if (character_ != &character || planet_ != planet) {
        character_ = &character;
        planet_ = planet;
        entries_.clear();
        free_.clear();
        order_.clear();
        slots_.clear();
        listVersion_ = 0;
    }
    const uint64_t listVersion = scene.cachedVersion<platform::Collider>();
    const uint64_t worldVersion = scene.physics().colliderVersion();
    // The same colliders under the same objects, none come into the world or gone from it.
    if (listVersion == listVersion_ && worldVersion == worldVersion_ && !deep_) return;
    // When only the world version changed, or a deep chain forced the pass, the list itself still
    // holds and matching is skipped.
    if (listVersion != listVersion_) {
        listVersion_ = listVersion;
        scene.findAllCached(found_);
        follow();
    }
    worldVersion_ = worldVersion;
    // Set again below if any chain is still too long to record in full. Such an entry can't be
    // checked for a new parent, so the early return above stays off while one exists.
    deep_ = false;
    ++layoutVersion_;
    live_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        // A collider outside the world keeps its slot and its classification but is not live, so
        // its return costs little.
        if (!order_[i]->inWorld()) continue;
        Entry& e = entries_[slots_[i]];
        if (sort(e)) deep_ = true;
        if (e.kept) live_.push_back(slots_[i]);
    }
}

// Carries slots over from the old list to the new one. Old A B C D E against new A B X D E shares
// a head of 2 and a tail of 2; X is not found in the old middle and takes a slot, then C is
// released.
void PlanColliders::follow() {
    const std::vector<platform::Collider*>& now = found_;
    // The lists keep their order, so an old entry is found walking on; most changes are a few
    // colliders come or gone in one place, so the ends the lists share are taken as they stand.
    const size_t n = order_.size(), m = now.size();
    const size_t head = sharedHead(order_.data(), now.data(), std::min(n, m));
    if (head == n && head == m) return;
    // The length left after the head is the limit, so no element is counted in both head and tail.
    const size_t tail = sharedTail(order_.data() + n, now.data() + m, std::min(n, m) - head);
    std::vector<uint32_t>& slots = spareSlots_;
    slots.assign(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head));
    size_t j = head;
    const size_t oldEnd = n - tail;
    for (size_t i = head; i < m - tail; ++i) {
        const platform::Collider* c = now[i];
        // The search goes forward from the last match only. A collider that moved ahead of others
        // makes those it passed be released and taken again as new, which costs another sort but
        // loses nothing.
        size_t k = j;
        while (k < oldEnd && order_[k] != c) ++k;
        if (k < oldEnd) {
            for (; j < k; ++j) release(slots_[j]);
            slots.push_back(slots_[k]);
            j = k + 1;
        } else {
            slots.push_back(take(*c));
        }
    }
    for (; j < oldEnd; ++j) release(slots_[j]);
    slots.insert(slots.end(), slots_.begin() + static_cast<std::ptrdiff_t>(oldEnd), slots_.end());
    // Swapping instead of copying keeps the memory of both buffers for the next change.
    slots_.swap(slots);
    order_.swap(found_);
}

uint32_t PlanColliders::take(const platform::Collider& c) {
    uint32_t slot;
    if (free_.empty()) {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    // Fetched only after the vector may have grown, since growing it would leave an earlier
    // reference dangling.
    Entry& e = entries_[slot];
    e.collider = &c;
    e.life = c.lifeToken();
    return slot;
}

void PlanColliders::release(uint32_t slot) {
    // The entry goes back to its defaults before the slot is handed out again, so nothing of the
    // old collider carries over.
    entries_[slot] = Entry{};
    free_.push_back(slot);
}

// Decides what a collider means to the planner and returns whether its chain of parents was too
// long to record. `kept` stays false until the last step, so each early return below leaves the
// collider out of the live list.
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
    // The same object under the same parents keeps its classification. The life token guards
    // against a new collider that happens to lie at the address of a dead one.
    if (e.sorted && !deep && chain == e.chain && !e.life.expired()) return false;
    e.life = c->lifeToken();
    e.chain = chain;
    e.sorted = true;
    // A new serial for each sorting makes layout() differ even when the same slot is used again.
    e.serial = ++serials_;
    e.kept = false;
    e.role = PlanShape::Role::Solid;
    e.ground = false;
    e.motion = PlanShape::Motion::Fixed;
    e.comet = nullptr;
    // The character's own colliders are no obstacle to it.
    if (within(o, character_->object())) return deep;
    // The first match decides: a trigger that both damages and changes the map is a hazard.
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
    // The planet is tested first, so a comet hung below it turns with the planet and does not fly
    // in a line.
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

// Two equal lists mean the same classified colliders in the same order, whatever their positions
// are by now.
void PlanColliders::layout(std::vector<uint64_t>& out) const {
    out.clear();
    for (const uint32_t i : live_) out.push_back(entries_[i].serial);
}

// Gives one world x for each linear mover, its circle's centre or its first corner. Movers without
// a readable shape or without points are passed over, so the list can be shorter than the number
// of movers.
void PlanColliders::cometXs(std::vector<float>& out) const {
    out.clear();
    platform::ColliderShape local;
    std::string error;
    for (const uint32_t i : live_) {
        const Entry& e = entries_[i];
        if (e.motion != PlanShape::Motion::Linear || !e.collider->localShape(local, error)) continue;
        const bool circle = local.kind == platform::ColliderShape::Kind::Circle;
        if (!circle && local.points.empty()) continue;
        out.push_back(
            toWorld(e.collider->object().worldMatrix(), circle ? local.centre : local.points.front()).x);
    }
}

void PlanColliders::read(std::vector<PlanShape>& out) const {
    // Written over what `out` held, so a list read again and again keeps its room.
    platform::ColliderShape local;
    std::string error;
    size_t n = 0;
    for (const uint32_t i : live_) {
        if (out.size() == n) out.emplace_back();
        // The count moves on only for a shape that could be read. If the second of three fails,
        // the third is written over its place and the list is cut to 2 at the end.
        if (shapeOf(entries_[i], local, error, out[n])) ++n;
    }
    out.resize(n);
}

// Fills `s` from the stored classification and the collider's present place; on false `s` is
// untouched.
bool PlanColliders::shapeOf(const Entry& e, platform::ColliderShape& local, std::string& error,
                            PlanShape& s) const {
    if (!e.collider->localShape(local, error)) return false;
    const platform::SceneObject& o = e.collider->object();
    // The point buffer is taken out before the reset and put back after it, so clearing the other
    // fields does not throw its memory away.
    std::vector<glm::vec2> room = std::move(s.points);
    room.clear();
    s = PlanShape{};
    s.points = std::move(room);
    s.role = e.role;
    s.ground = e.ground;
    const glm::mat4 m = o.worldMatrix();
    if (local.kind == platform::ColliderShape::Kind::Circle) {
        s.circle = true;
        s.centre = toWorld(m, local.centre);
        s.radius = local.radius * largerScale(o);
    } else {
        for (const auto& p : local.points) s.points.push_back(toWorld(m, p));
    }
    s.motion = e.motion;
    // Comets move down and to the left at equal rates. The first branch takes the x where the
    // comet vanishes from the comet itself; the second is for movers sorted as linear through
    // Comet2, which have no `comet` pointer to ask.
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
