#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "planner/PlanShape.hpp"

namespace platform {
struct ColliderShape;
class Body;
class CircleCollider;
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
// lives and sits under the same objects. Which of them are in the world is asked again only once
// the scene's colliders or the physics world's have changed, so a frame where neither did reads
// nothing but the moving ones' places. Kept with them: the objects a reading of the run starts from.
class PlanColliders {
public:
    // Every character, planet and comet of the scene with the components read on it, hidden ones
    // too (which one is live is a question for each frame), in scene order. Found again only once
    // objects or components have come, gone or moved.
    struct Actors {
        struct Character {
            const PlayerMovement* movement = nullptr;
            const platform::Body* body = nullptr;
            const platform::CircleCollider* circle = nullptr;
        };
        struct Flyer {
            const Comet* comet = nullptr;
            const platform::CircleCollider* circle = nullptr;
            // Its restart points as last made, for the ranges they were made from.
            bool made = false;
            int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            std::vector<glm::vec2> starts;
        };
        std::vector<Character> characters;
        std::vector<const PlanetRotate*> planets;
        std::vector<Flyer> comets;
    };
    Actors& actors(const platform::Scene& scene);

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
    // Changes whenever layout() may give another list.
    uint64_t layoutVersion() const { return layoutVersion_; }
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
    // Fills in what the collider is, unless what was found before still holds. True when the
    // collider sits too deep for its chain to tell a move, so that it is sorted every frame.
    bool sort(Entry& e);
    // `local` and `error` are room for the collider's own outline and what is wrong with it.
    bool shapeOf(const Entry& e, platform::ColliderShape& local, std::string& error, PlanShape& out) const;
    // Brings order_ and slots_ to the scene's list of colliders in found_, keeping the entries of
    // the ones still there.
    void follow();
    uint32_t take(const platform::Collider& c);  // a slot with a new entry for the collider
    void release(uint32_t slot);

    // Every collider of the scene, each in a slot of its own that it keeps while it lives; a gone
    // collider's slot is free for the next one.
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<platform::Collider*> order_;  // the scene's colliders, in its order
    std::vector<uint32_t> slots_;             // and the slot of each
    std::vector<platform::Collider*> found_;  // room for the scene's list as found anew
    std::vector<uint32_t> spareSlots_;        // and for the next slots_
    std::vector<uint32_t> live_;  // slots in the world at the last refresh that the planner reads, in order
    uint64_t listVersion_ = 0;    // the scene's collider list that entries_ follows
    uint64_t worldVersion_ = 0;   // the physics world's colliders that live_ was found from
    bool deep_ = false;           // an entry in the world is sorted every frame
    uint64_t layoutVersion_ = 0;  // counts the times live_ was found
    Actors actors_;
    uint64_t actorsVersion_ = 0;  // the scene's objects that actors_ was found from
    uint64_t serials_ = 0;
    const PlayerMovement* character_ = nullptr;
    const PlanetRotate* planet_ = nullptr;
};
