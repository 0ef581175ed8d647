#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "planner/PlanWorld.hpp"

// Where the bodies stand during the physics steps of each frame of a plan, as the character's column
// sees them: for each shape near it, the heights of the character's centre at which it touches the
// shape. Also the engine's physics steps in each frame. The pieces' solids and hazards are walls
// here; the comets that may fly at random speeds are left to CometCourses.
class PlanPoses {
public:
    // Heights of the character's centre at which it touches a shape: `lo`..`hi` for contact, the
    // wider `farLo`..`farHi` once the margin is added.
    struct Range {
        float lo, hi, farLo, farHi;
        int shape;
    };
    // A solid where it stands at one pose, and how fast it moves, to tell which way it meets the character.
    struct Solid {
        Range range;
        bool circle;
        glm::vec2 centre;
        float radius;
        uint32_t first = 0, count = 0;  // its outline: points first.. of the pose's list
        glm::vec2 pivot;                // planet centre, for a turning solid
        float spin;                     // radians per second about `pivot`
        glm::vec2 velocity;
        float winding = 1.0f;  // 1 when the outline runs counter-clockwise
    };
    // Column ranges of every shape at the pose bodies have during the steps of one frame.
    struct Pose {
        std::vector<Solid> solids;
        std::vector<Range> grounds, hazards, exits, enters;
        std::vector<glm::vec2> points;  // the solids' outlines
        // For each of `points`, the edge to the next one round its outline: the outward normal (x,
        // y) and the length (z), as the spans were found with; a contact test needs them again.
        std::vector<glm::vec3> edges;
        // Heights outside which no solid, hazard or area of the pose can touch the character: most
        // states of a search are nowhere near one.
        float reachLo = std::numeric_limits<float>::infinity();
        float reachHi = -std::numeric_limits<float>::infinity();
    };
    enum class Contact { Above, Below, Pushing, Parting };
    // How a solid meets the character's centre `c`: from above or below, or on its side moving in or away.
    static Contact contactOf(const Solid& solid, const Pose& pose, glm::vec2 c);

    PlanPoses() = default;
    PlanPoses(const PlanPoses&) = delete;
    PlanPoses& operator=(const PlanPoses&) = delete;

    // The poses of frames 1..`frames` of `world` (which must outlive them), kept clear of by
    // `margin`, keeping the room the lists have. With `fromNothing`, every pose looks at every
    // shape, as poseAt() does; otherwise a pose passes over pieces that cannot have turned near
    // since an earlier frame's pose found them far off.
    void reset(const PlanWorld& world, float margin, int frames, bool fromNothing);
    // Bodies' pose during the steps of frame n (none in frame 0), and the physics steps frame n takes.
    const Pose& at(int frame) const { return poses_[static_cast<size_t>(frame)]; }
    int steps(int frame) const { return stepsInFrame_[static_cast<size_t>(frame)]; }
    // The pose after `seconds`, made from nothing.
    Pose poseAt(float seconds) const;

private:
    // Room for building poses: one outline and its edges, and, while the poses of a plan are built
    // one frame after another, for each shape the first frame that needs to look at it again.
    struct Room {
        std::vector<glm::vec2> pts;
        std::vector<glm::vec3> edges;
        std::vector<int> lookAt;
    };
    // The pose into `pose`, keeping the room its lists have; `frame` is the pose's frame when the
    // poses of frames before it were built with the same room, or -1 to look at every shape.
    void poseInto(Pose& pose, float seconds, Room& room, int frame) const;

    struct Bound {
        glm::vec2 centre;
        float radius;
    };
    // By shape, the distance of its bound's centre from the column beyond which no span of it can
    // be found, and for a turning shape, that centre's distance from the planet's centre.
    struct Reach {
        float cutoff;
        float arm;
    };

    const PlanWorld* world_ = nullptr;
    float margin_ = 0.0f;
    std::vector<Bound> bounds_;  // by shape, at the planning start
    std::vector<Reach> reaches_;
    // The shapes a pose may find spans of, in order: not the comets that may fly at random speeds,
    // nor fixed shapes nowhere near the column.
    std::vector<uint32_t> walls_;
    std::vector<int> stepsInFrame_;  // physics steps in frame i (index 0: the frame before the start)
    std::vector<Pose> poses_;        // index i: bodies' pose during the steps of frame i (none in 0)
};
