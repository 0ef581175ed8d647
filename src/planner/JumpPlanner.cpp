/*
 * Answers questions about a modelled world: which presses a search finds, how a given list of
 * presses plays out, and how deep a height lies inside the solids. A search runs on the model and
 * a room of buffers that the caller may keep and pass in again. A replay takes one state through
 * FrameStep's own physics, jump and risk steps, frame by frame. The merge key and the exit turn
 * use their arguments alone, not the model.
 */
#include "planner/JumpPlanner.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "planner/FrameStep.hpp"
#include "planner/MergeKeys.hpp"
#include "planner/PlanModel.hpp"
#include "planner/PlanPoses.hpp"
#include "planner/PlanSearch.hpp"
#include "planner/PlanState.hpp"
#include "planner/SearchRoom.hpp"

JumpPlanner::Buffers::Buffers() : room_(std::make_unique<SearchRoom>()) {}
JumpPlanner::Buffers::~Buffers() = default;
JumpPlanner::Buffers::Buffers(Buffers&&) noexcept = default;
JumpPlanner::Buffers& JumpPlanner::Buffers::operator=(Buffers&&) noexcept = default;

JumpPlanner::JumpPlanner(const PlanWorld& world, Options options) : model_(std::make_unique<PlanModel>()) {
    model_->reset(world, std::move(options));
}
JumpPlanner::~JumpPlanner() = default;
// The source is left without a model, which reset, search and replay all dereference, so it must
// be assigned to before they are called on it.
JumpPlanner::JumpPlanner(JumpPlanner&&) noexcept = default;
JumpPlanner& JumpPlanner::operator=(JumpPlanner&&) noexcept = default;

void JumpPlanner::reset(const PlanWorld& world, Options options) {
    model_->reset(world, std::move(options));
}

uint64_t JumpPlanner::mergeKey(float y, float vy, uint32_t flags, bool fourAtATime) {
    // The mask keeps bits 0 to 10, so the jumps left (from bit 11) and the press count (from bit
    // 19) are zero in the key's state.
    const PlanState s{y, vy, 0.0f, flags & 0x7FF};
    if (!fourAtATime) return MergeKeys::of(s);
    PlanState four[4] = {s, s, s, s};
    uint64_t keys[4];
    MergeKeys::ofFour(four, keys, 4);
    return keys[0];
}

JumpPlanner::Plan JumpPlanner::search() const {
    Buffers buffers;
    return search(buffers);
}

JumpPlanner::Plan JumpPlanner::search(Buffers& buffers) const {
    if (!buffers.room_) buffers.room_ = std::make_unique<SearchRoom>();  // moved from
    return PlanSearch(*model_, *buffers.room_).run();
}

float JumpPlanner::overlapDepth(float seconds, float y) const {
    float deepest = 0.0f;
    for (const PlanPoses::Solid& solid : model_->poses.poseAt(seconds).solids) {
        const PlanPoses::Range& r = solid.range;
        // Depth is the distance to the nearer edge: in a solid from 2 to 5, height 4.5 is 0.5
        // deep.
        if (y > r.lo && y < r.hi) deepest = std::max(deepest, std::min(y - r.lo, r.hi - y));
    }
    return deepest;
}

bool JumpPlanner::exitTouchTurn(const PlanWorld& world, float maxDegrees, float& turn) {
    // Turning by t degrees is where the world stands after t seconds at one degree per second.
    PlanWorld turning = world;
    turning.planetDegreesPerSecond = 1.0f;
    PlanPoses poses;
    poses.reset(turning, 0.0f, 0, true);
    auto touching = [&](float t) {
        const PlanPoses::Pose pose = poses.poseAt(t);
        return std::any_of(pose.exits.begin(), pose.exits.end(),
                           [&](const PlanPoses::Range& r) { return world.y > r.lo && world.y < r.hi; });
    };
    if (touching(0.0f)) {
        turn = 0.0f;
        return true;
    }
    constexpr float kStep = 0.5f;  // narrower than any piece-change area
    for (float t = -kStep; t >= -maxDegrees; t -= kStep) {
        if (!touching(t)) continue;
        // The step before did not touch, so the edge lies between the two. Halving keeps `touch`
        // on a turn that was tested as touching.
        float apart = t + kStep, touch = t;  // narrow down the edge
        for (int i = 0; i < 20; ++i) {
            const float mid = 0.5f * (apart + touch);
            (touching(mid) ? touch : apart) = mid;
        }
        turn = touch;
        return true;
    }
    // `turn` is left as the caller had it.
    return false;
}

JumpPlanner::Plan JumpPlanner::replay(const std::vector<int>& presses, std::vector<float>* heights) const {
    const PlanModel& m = *model_;
    Plan plan;
    plan.presses = presses;
    PlanState s = m.startState();
    for (int n = 1; n <= m.options.frames; ++n) {
        const FrameStep step = m.frame(n);
        const FrameStep::Result r = step.physics(s);
        if (r == FrameStep::Result::Dead) {
            // The fatal frame adds no height, and the plan's risk stays that of the frame before.
            plan.reason = "hit at frame " + std::to_string(n);
            plan.endFrame = n;
            return plan;
        }
        // The frame tick: the jump if pressed, then the comets' risk.
        FrameStep::jump(s, std::find(presses.begin(), presses.end(), n) != presses.end(), step.extraJumps,
                        step.jumpForce);
        // The jump changes speed but not height, so risk is met where physics left the state, on a
        // clearing frame too.
        step.meetThreats(s);
        if (heights) heights->push_back(s.y);
        plan.risk = s.risk;
        if (r == FrameStep::Result::Cleared) {
            plan.outcome = Outcome::Cleared;
            plan.endFrame = n;
            return plan;
        }
    }
    plan.outcome = m.options.surviveWins ? Outcome::Survived : Outcome::Failed;
    plan.endFrame = m.options.frames;
    return plan;
}
