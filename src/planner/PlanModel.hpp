#pragma once
#include <algorithm>
#include <vector>

#include "planner/CometCourses.hpp"
#include "planner/FrameStep.hpp"
#include "planner/JumpPlanner.hpp"
#include "planner/PlanPoses.hpp"
#include "planner/PlanState.hpp"
#include "planner/PlanWorld.hpp"

// What a plan is searched in: the world as read, the options, and what the two fix for every frame
// ahead, the bodies' poses and the comets' threats and courses.
class PlanModel {
public:
    PlanModel() = default;
    PlanModel(const PlanModel&) = delete;
    PlanModel& operator=(const PlanModel&) = delete;

    // Plans for another world or with other options, keeping the room the lists have.
    void reset(const PlanWorld& world, JumpPlanner::Options options);
    // The character as the world has it now.
    PlanState startState() const;
    // Frame n's step (1 = the next frame), with the presses the options let it try.
    FrameStep frame(int n) const;

    PlanWorld world;
    JumpPlanner::Options options;
    PlanPoses poses;  // of `world`
    CometCourses comets;
};

// Inline, so that the search keeps the frame's step in registers.
inline FrameStep PlanModel::frame(int n) const {
    // Which presses the frame may try: the committed ones only, or every few frames.
    const bool committedFrame = n <= options.committedFrames;
    const bool due = committedFrame && std::find(options.committed.begin(), options.committed.end(), n) !=
                                           options.committed.end();
    const bool coarse = n > options.coarseAfter;
    const int groundEvery = std::max(coarse ? options.coarsePressEvery : options.groundPressEvery, 1);
    const int airEvery = std::max(coarse ? options.coarsePressEvery : options.airPressEvery, 1);
    const std::vector<CometCourses::Threat>& threats = comets.threats(n);
    return FrameStep{poses.at(n),           poses.steps(n),
                     world.fixedStep,       world.gravity * world.fixedStep,
                     threats.data(),        threats.data() + threats.size(),
                     committedFrame,        due,
                     n % groundEvery == 0,  n % airEvery == 0,
                     options.maxAirPresses, world.extraJumpsValue,
                     world.jumpForce,       world.column,
                     options.surviveWins};
}
