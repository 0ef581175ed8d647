#include "planner/Autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "planner/JumpPlanner.hpp"
#include "planner/PlanShape.hpp"
#include "planner/PlanWorld.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace {
// Comet risk a wider margin may add over the least found and still be preferred.
constexpr float kRiskSlack = 0.05f;
// The run has drifted from the plan once the character is this far from its planned height.
constexpr float kDrift = 0.04f;
}  // namespace

JumpPlanner::Options Autoplay::planOptions(float margin) {
    JumpPlanner::Options o;
    o.frames = kHorizon;
    o.margin = margin;
    o.surviveWins = true;
    o.groundPressEvery = 1;
    o.airPressEvery = 2;
    o.coarseAfter = 2 * kReplanEvery;
    o.coarsePressEvery = 3;
    o.maxAirPresses = 2;
    o.maxStatesPerFrame = 3000;
    return o;
}

// The search keeps the first timing it finds, often the last moment that still clears. A person
// aims at the comfortable middle of the frames that work: the next press it is free to choose moves
// to the middle of the run of shifts with which the plan still gets through.
void Autoplay::aimAtTheMiddle(const JumpPlanner& planner, std::vector<int>& presses, int reaction) {
    const auto next = std::find_if(presses.begin(), presses.end(), [&](int f) { return f > reaction; });
    if (next == presses.end()) return;
    const size_t i = static_cast<size_t>(next - presses.begin());
    const int meant = presses[i];
    const int earliest = std::max(reaction + 1, i > 0 ? presses[i - 1] + 2 : 1);
    const int latest = i + 1 < presses.size() ? presses[i + 1] - 2 : meant + kAimReach;
    const JumpPlanner::Plan planned = planner.replay(presses);
    const auto works = [&](int f) {
        std::vector<int> shifted = presses;
        shifted[i] = f;
        const JumpPlanner::Plan p = planner.replay(shifted);
        return p.outcome == planned.outcome && p.risk <= planned.risk + kAimRisk;
    };
    int lo = meant, hi = meant;
    while (lo - 1 >= std::max(earliest, meant - kAimReach) && works(lo - 1)) --lo;
    while (hi + 1 <= std::min(latest, meant + kAimReach) && works(hi + 1)) ++hi;
    presses[i] = (lo + hi) / 2;
}

bool Autoplay::wantsJump(const platform::Scene& scene) {
    const platform::Time& time = scene.engine().time();
    if (time.scale == 0.0f) return false;  // the countdown or a pause: nothing moves, nothing to do
    PlanWorld& world = world_;
    if (!world.readScene(scene, colliders_, false)) return false;
    // Input comes before this frame's physics, but the frame's time is already counted.
    world.accumulator = std::fmod(std::max(0.0, time.time - static_cast<double>(time.deltaTime)),
                                  static_cast<double>(time.fixedStep));
    const long long now = time.frameCount;

    // Comets only fly leftwards; one further right than a frame ago has started a new flight.
    colliders_.cometXs(cometXNow_);
    bool cometRestarted = cometXNow_.size() != cometX_.size();
    for (size_t i = 0; i < cometXNow_.size() && !cometRestarted; ++i)
        cometRestarted = cometXNow_[i] > cometX_[i] + 0.5f;
    cometX_.swap(cometXNow_);

    const long long planned = now - 1 - planFrame_;  // frames of the plan already played
    const bool drifted =
        planFrame_ < 0 || planned < 0 || planned > static_cast<long long>(heights_.size()) ||
        (planned > 0 && std::abs(heights_[static_cast<size_t>(planned - 1)] - world.y) > kDrift);
    // The world the plan assumed: the same colliders (a piece that shows or hides, even one for
    // another, replans), the planet turning and time passing as fast. The human-like bot notices
    // only a change in how many there are, and takes in the rest when it next plans.
    if (layoutVersion_ != colliders_.layoutVersion()) {
        layoutVersion_ = colliders_.layoutVersion();
        colliders_.layout(layout_);
    }
    const bool collidersChanged =
        style_ == Style::Human ? layout_.size() != planLayout_.size() : layout_ != planLayout_;
    const bool worldChanged =
        collidersChanged || world.planetDegreesPerSecond != planSpin_ || world.frameTime != planFrameTime_;
    if (drifted || cometRestarted || planned >= kReplanEvery || worldChanged) {
        colliders_.read(world.shapes);
        // Plan frame f is frame count planFrame_ + f. A human-like player keeps, for a reaction
        // time, the presses it had decided on.
        const long long base = now - 1;
        int reaction = 0;
        std::vector<int> committed;
        if (style_ == Style::Human) {
            std::normal_distribution<double> seconds(kReactionSeconds, kReactionSpread);
            reaction = std::clamp(static_cast<int>(std::lround(seconds(random_) * 60.0)), kMinReactionFrames,
                                  kMaxReactionFrames);
            for (long long p : presses_)
                if (p > base && p <= base + reaction) committed.push_back(static_cast<int>(p - base));
        }
        presses_.clear();
        heights_.clear();
        planFrame_ = base;
        planLayout_ = layout_;
        planSpin_ = world.planetDegreesPerSecond;
        planFrameTime_ = world.frameTime;
        // A wide margin may only get through by meeting a comet that a narrow one keeps clear of, so
        // narrower ones are tried until the risk is near zero. The widest margin whose comet risk is
        // within reach of the least wins; with no way through at all, what lasts longest.
        struct Try {
            const JumpPlanner* planner;
            JumpPlanner::Plan plan;
        };
        std::vector<Try> tries;
        for (size_t c = 0; c < std::size(kCautions); ++c) {
            JumpPlanner::Options o = planOptions(kCautions[c]);
            o.committedFrames = reaction;
            o.committed = committed;
            if (planners_.size() <= c)
                planners_.push_back(std::make_unique<JumpPlanner>(world, o));
            else
                planners_[c]->reset(world, o);
            tries.push_back({planners_[c].get(), planners_[c]->search(buffers_)});
            // No narrower margin can beat a risk this low by more than the slack.
            if (tries.back().plan.outcome != JumpPlanner::Outcome::Failed &&
                tries.back().plan.risk <= kRiskSlack)
                break;
        }
        float leastRisk = std::numeric_limits<float>::infinity();
        for (const Try& t : tries)
            if (t.plan.outcome != JumpPlanner::Outcome::Failed) leastRisk = std::min(leastRisk, t.plan.risk);
        size_t chosen = tries.size() - 1;
        for (size_t i = 0; i < tries.size(); ++i)
            if (tries[i].plan.outcome != JumpPlanner::Outcome::Failed &&
                tries[i].plan.risk <= leastRisk + kRiskSlack) {
                chosen = i;
                break;
            }
        if (!std::isfinite(leastRisk))  // nothing gets through: the one that lasts longest
            for (size_t i = 0; i < tries.size(); ++i)
                if (tries[i].plan.endFrame > tries[chosen].plan.endFrame) chosen = i;
        const Try& best = tries[chosen];
        report_ = {static_cast<int>(chosen), best.plan.outcome == JumpPlanner::Outcome::Failed,
                   best.plan.endFrame, best.plan.risk, now};
        std::vector<int> chosenPresses = best.plan.presses;
        if (style_ == Style::Human) aimAtTheMiddle(*best.planner, chosenPresses, reaction);
        best.planner->replay(chosenPresses, &heights_);
        std::normal_distribution<double> offset(0.0, kTimingSpread * 60.0);
        for (int f : chosenPresses) {
            long long at = planFrame_ + f;
            // Presses decided now land a little off the frame meant, and never before the reaction.
            if (style_ == Style::Human && f > reaction) {
                const long off =
                    std::clamp(std::lround(offset(random_)), -static_cast<long>(kMaxTimingFrames),
                               static_cast<long>(kMaxTimingFrames));
                at = std::max(planFrame_ + reaction + 1, at + off);
            }
            presses_.push_back(at);
        }
    }
    return std::find(presses_.begin(), presses_.end(), now) != presses_.end();
}
