/*
 * Stores the world and options, then derives poses and comet courses from those copies over one
 * shared frame count.
 */
#include "planner/PlanModel.hpp"

#include <algorithm>
#include <utility>

void PlanModel::reset(const PlanWorld& w, JumpPlanner::Options o) {
    world = w;
    options = std::move(o);
    // A look-ahead of -5 becomes 0 frames.
    const int frames = std::max(options.frames, 0);
    poses.reset(world, options.margin, frames, options.oneAtATime);
    comets.reset(world, frames, options.oneAtATime);
}

PlanState PlanModel::startState() const {
    // Risk starts at 0, and the setters below fill the zeroed bits.
    PlanState s{world.y, world.vy, 0.0f, 0};
    s.setJumps(world.jumps);
    s.setAirPresses(-1);
    s.set(PlanState::kPlanet, world.isPlanet);
    return s;
}
