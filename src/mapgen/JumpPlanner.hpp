#pragma once
#include <string>
#include <vector>

#include "mapgen/PlanWorld.hpp"

// Searches jump timings for the character over a planned stretch of frames, with the same frame and
// physics-step order as the engine: ground test, step, contacts, then the frame tick's jump. States
// are grouped by frame and merged when nearly equal, so the search is breadth first, bounded and
// repeatable.
class JumpPlanner {
public:
    struct Options {
        int frames = 420;        // frames to look ahead
        float margin = 0.0f;     // extra clearance kept from hazards and from the sides of solids
        bool surviveWins = false;  // being alive after the last frame counts as success
        int maxStatesPerFrame = 6000;
        int groundPressEvery = 2;  // on the ground, presses are tried only on every n-th frame
        int airPressEvery = 4;     // in the air likewise
        int maxAirPresses = 1;   // presses tried per stay in the air, after the one that left the ground
    };

    enum class Outcome { Cleared, Survived, Failed };

    struct Plan {
        Outcome outcome = Outcome::Failed;
        std::vector<int> presses;  // frames (1 = the next frame) on which to press the jump key
        int endFrame = 0;          // frame on which the piece was cleared
        float minClearance = 0.0f; // closest approach to a hazard along the plan (units)
        std::string reason;        // why nothing was found
        bool truncated = false;    // some frame had more states than the cap
    };

    JumpPlanner(const PlanWorld& world, Options options);

    Plan search() const;
    // How deep the character of `world` sits inside any solid right now, in units.
    static float overlapDepth(const PlanWorld& world);
    // The turn of the planet (degrees, negative = clockwise, down to -maxDegrees) at which a
    // piece-change area first touches the character; false when none does.
    static bool exitTouchTurn(const PlanWorld& world, float maxDegrees, float& turn);
    // Replays a press list in the model; the outcome it reaches.
    Plan replay(const std::vector<int>& presses) const;

private:
    // Heights of the character's centre at which it touches a shape: `lo`..`hi` for contact, the
    // wider `farLo`..`farHi` once the margin is added.
    struct Range {
        float lo, hi, farLo, farHi;
        int shape;
    };
    // Column ranges of every shape at the pose bodies have during the steps of one frame.
    struct Pose {
        std::vector<Range> solids, grounds, hazards, exits, enters;
    };
    struct State {
        float y, vy;
        signed char jumps;
        signed char airPresses;  // presses since the character last stood still on ground
        bool isPlanet, pressedLast, inExit;
    };
    enum class StepResult { Alive, Dead, Cleared };

    void buildPoses();
    Pose poseAt(float seconds) const;
    // The physics steps of one frame: ground test, gravity, contacts, triggers.
    StepResult physics(State& s, int frame, float* clearance) const;
    // The frame tick: refill on the ground, then the jump if pressed. False when the press did nothing.
    bool tick(State& s, bool press) const;

    PlanWorld world_;
    Options options_;
    std::vector<int> stepsInFrame_;  // physics steps in frame i (index 0: the frame before the start)
    std::vector<int> lastStepFrame_; // the latest frame before frame i that had a physics step
    std::vector<Pose> poses_;        // index i: bodies' pose during the steps of frame i
};
