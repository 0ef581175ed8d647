#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "planner/PlanColliders.hpp"
#include "planner/PlanShape.hpp"

namespace platform {
class Scene;
}

// A snapshot of a run for the jump planner: the character on its column, the planet's turn, and
// every collider that matters, taken right after a frame. The character never moves sideways, so
// everything the planner asks is "which heights of the column are blocked at a given frame".
class PlanWorld {
public:
    // The character.
    float column = 0.0f;    // its fixed x
    float y = 0.0f;         // centre height
    float vy = 0.0f;        // units per second
    int jumps = 0;          // PlayerMovement.extraJumps
    bool isPlanet = false;  // the last ground test
    // Its circle, and the ground test centre below the character's centre; these where it has none.
    static constexpr float kRadius = 0.4f, kFeetOffset = -0.45f;
    float radius = kRadius;
    float feetOffset = kFeetOffset;
    float checkRadius = 0.15f;
    float gravity = -9.81f * 3.0f;  // units per second squared, gravity scale included
    float jumpForce = 11.0f;
    int extraJumpsValue = 2;

    // The turning planet: everything below the object with PlanetRotate turns about its centre.
    glm::vec2 planetCentre{0.0f};
    float planetDegreesPerSecond = 60.0f;

    // Engine timing: scaled seconds per frame, the fixed physics step, and the time already
    // gathered towards the next physics step.
    float frameTime = 1.0f / 60.0f;
    float fixedStep = 0.02f;
    double accumulator = 0.0;

    std::vector<PlanShape> shapes;

    // A comet's next flight, not begun yet: in `restart` seconds it starts over at one of `starts`,
    // each as likely, then flies down and to the left at `speed` units per second along each axis.
    // Where it will cross the character's column is unknown until then.
    struct CometRestart {
        float restart = 0.0f;
        float speed = 0.0f;
        float radius = 0.0f;
        float spread = 0.0f;   // as PlanShape::spread
        float vanishX = 0.0f;  // it starts over again once its x is below this
        std::vector<glm::vec2> starts;
    };
    std::vector<CometRestart> cometRestarts;

    // Reads the live scene: the first active PlayerMovement and its body, the planet, and every
    // collider in the world. False when the scene has no live character.
    bool readScene(const platform::Scene& scene);
    // The same, with the colliders sorted as `colliders` keeps them (brought up to date here);
    // without `withShapes`, `shapes` is left as it was, for a frame that only needs the character
    // (colliders.read fills it when it is wanted). A world read every frame keeps its room.
    bool readScene(const platform::Scene& scene, PlanColliders& colliders, bool withShapes);
};
