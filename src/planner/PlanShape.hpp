#pragma once
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

// One collider as the jump planner sees it: its outline in world units at the planning start and
// how it moves from there.
struct PlanShape {
    enum class Role {
        Solid,   // blocks the character; from above it is ground to stand on
        Hazard,  // touching it ends the run
        Exit,    // leaving it counts as clearing the piece (a piece-change area)
        Enter,   // touching it counts as clearing the piece (the stage's finish)
    };
    enum class Motion {
        Fixed,
        Planet,  // turns with the planet about its centre
        Linear,  // flies at `velocity` (a comet) until its centre's x falls below `vanishX`
    };

    Role role = Role::Solid;
    bool ground = false;  // Solid on a layer the character's ground test sees
    bool circle = false;
    glm::vec2 centre{0.0f};         // circle centre
    float radius = 0.0f;            // circle radius
    std::vector<glm::vec2> points;  // convex polygon corners, in order round the outline

    Motion motion = Motion::Fixed;
    glm::vec2 velocity{0.0f};  // Linear: world units per second
    float vanishX = -std::numeric_limits<float>::infinity();
    // Linear: for an uncertain speed, the standard deviation of its place along its flight one second
    // ahead; t seconds ahead, spread * sqrt(t).
    float spread = 0.0f;

    // A comet that may fly at random speeds: a chance to be met rather than a wall.
    bool isSoft() const {
        return role == Role::Hazard && motion == Motion::Linear && circle && spread > 0.0f;
    }
};
