#include "app/Autoplay.hpp"

#include <algorithm>
#include <cmath>

#include "mapgen/JumpPlanner.hpp"
#include "mapgen/PlanWorld.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace {
// Wider margins first: a plan that keeps well clear survives the model's small errors.
constexpr float kMargins[] = {0.15f, 0.06f, 0.0f};
// The run has drifted from the plan once the character is this far from its planned height.
constexpr float kDrift = 0.04f;
}  // namespace

bool Autoplay::wantsJump(const platform::Scene& scene) {
    const platform::Time& time = scene.engine().time();
    if (time.scale == 0.0f) return false;  // the countdown or a pause: nothing moves, nothing to do
    PlanWorld world;
    if (!world.readScene(scene)) return false;
    // Input comes before this frame's physics, but the frame's time is already counted.
    world.accumulator = std::fmod(std::max(0.0, time.time - static_cast<double>(time.deltaTime)),
                                  static_cast<double>(time.fixedStep));
    const long long now = time.frameCount;

    const long long planned = now - 1 - planFrame_;  // frames of the plan already played
    const bool drifted = planFrame_ < 0 || planned < 0 || planned > static_cast<long long>(heights_.size()) ||
                         (planned > 0 && std::abs(heights_[static_cast<size_t>(planned - 1)] - world.y) > kDrift);
    if (drifted || planned >= kReplanEvery || world.shapes.size() != planShapes_) {
        presses_.clear();
        heights_.clear();
        planFrame_ = now - 1;
        planShapes_ = world.shapes.size();
        for (const float margin : kMargins) {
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
            const JumpPlanner planner(world, o);
            const JumpPlanner::Plan plan = planner.search();
            // With no margin left and no way through, do what lasts longest.
            if (plan.outcome == JumpPlanner::Outcome::Failed && margin > 0.0f) continue;
            planner.replay(plan.presses, &heights_);
            for (int f : plan.presses) presses_.push_back(planFrame_ + f);
            break;
        }
    }
    return std::find(presses_.begin(), presses_.end(), now) != presses_.end();
}
