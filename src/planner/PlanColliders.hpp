#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "planner/PlanShape.hpp"

namespace platform {
class Collider;
class Scene;
class SceneObject;
}  // namespace platform
class Comet;
class PlanetRotate;
class PlayerMovement;

// The colliders of a run as the jump planner sorts them: what each one is to the character (a solid,
// ground, a hazard, a way out) and how it moves. Sorting one means looking up components on it and
// its parents, so it is done when a collider first comes into the world and kept while the collider
// lives and sits under the same objects; a frame then only asks which of them are in the world.
class PlanColliders {
public:
    // Comets draw a speed factor of 2 or 3 each frame and fly at 5 units per second per unit of it.
    static constexpr float kCometSpeed = 5.0f * 2.5f;
    // Its speed factor is 2 or 3, drawn each frame: each frame's step along its flight is off the
    // mean by 0.5 * 5 / 60 * sqrt(2) units either way, so sixty frames put it 0.46 units off (one
    // deviation).
    static constexpr float kCometSpread = 0.46f;
    static constexpr float kFastCometSpeed = 5.0f * 200.0f;

    // The larger of an object's two world scales, for the radius of a circle on it.
    static float largerScale(const platform::SceneObject& o);

    // Brings the list up to date with the scene: colliders that came or went, colliders in the
    // world not sorted yet. Everything is sorted anew for another character or planet.
    void refresh(const platform::Scene& scene, const PlayerMovement& character, const PlanetRotate* planet);
    // The three below see the colliders in the world as the last refresh() found them.
    // Which colliders the planner would read now: one number for each, new whenever a collider is
    // replaced or moves under other objects. Two equal lists mean the same colliders.
    void layout(std::vector<uint64_t>& out) const;
    // Where the comets' colliders in the world are now, in the order read() lists them: a circle's
    // centre x, a polygon's first corner x.
    void cometXs(std::vector<float>& out) const;
    // Every collider in the world now, as the planner sees it, in world units.
    void read(std::vector<PlanShape>& out) const;

private:
    static constexpr int kChain =
        8;  // ancestors kept to tell a moved collider; deeper ones are sorted every frame
    struct Entry {
        const platform::Collider* collider = nullptr;
        std::weak_ptr<void> life;  // expired once the collider is gone, even if another takes its place
        std::array<const platform::SceneObject*, kChain> chain{};  // its object and the ones above
        bool sorted = false;                                       // the fields below are known
        uint64_t serial = 0;                                       // given when it was sorted
        bool kept = false;                                         // the planner reads it
        PlanShape::Role role = PlanShape::Role::Solid;
        bool ground = false;
        PlanShape::Motion motion = PlanShape::Motion::Fixed;
        const Comet* comet = nullptr;  // the slow comet it flies with, if any
    };
    // Fills in what the collider is, unless what was found before still holds.
    void sort(Entry& e);
    bool shapeOf(const Entry& e, PlanShape& out) const;

    std::vector<Entry> entries_;  // every collider of the scene, in its order
    std::vector<const platform::Collider*> order_;
    std::vector<size_t> live_;  // entries in the world at the last refresh that the planner reads
    uint64_t version_ = 0;
    uint64_t serials_ = 0;
    const PlayerMovement* character_ = nullptr;
    const PlanetRotate* planet_ = nullptr;
};
