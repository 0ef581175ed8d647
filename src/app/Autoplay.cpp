#include "app/Autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "mapgen/JumpPlanner.hpp"
#include "mapgen/PlanShape.hpp"
#include "mapgen/PlanWorld.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace {
// Wider margins first: a plan that keeps well clear survives the model's small errors. The last try
// takes the comets at their expected speed, as a way that may not exist beats certain loss.
struct Caution {
    float margin, spreadScale;
};
constexpr Caution kCautions[] = {{0.15f, 1.0f}, {0.06f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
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

    // Comets only fly leftwards; one further right than a frame ago has started a new flight.
    std::vector<float> cometX;
    for (const PlanShape& s : world.shapes)
        if (s.motion == PlanShape::Motion::Linear) cometX.push_back(s.circle ? s.centre.x : s.points.front().x);
    bool cometRestarted = cometX.size() != cometX_.size();
    for (size_t i = 0; i < cometX.size() && !cometRestarted; ++i) cometRestarted = cometX[i] > cometX_[i] + 0.5f;
    cometX_ = std::move(cometX);

    const long long planned = now - 1 - planFrame_;  // frames of the plan already played
    const bool drifted = planFrame_ < 0 || planned < 0 || planned > static_cast<long long>(heights_.size()) ||
                         (planned > 0 && std::abs(heights_[static_cast<size_t>(planned - 1)] - world.y) > kDrift);
    if (drifted || cometRestarted || planned >= kReplanEvery || world.shapes.size() != planShapes_) {
        presses_.clear();
        heights_.clear();
        planFrame_ = now - 1;
        planShapes_ = world.shapes.size();
        for (const Caution& caution : kCautions) {
            JumpPlanner::Options o;
            o.frames = kHorizon;
            o.margin = caution.margin;
            o.spreadScale = caution.spreadScale;
            o.surviveWins = true;
            o.groundPressEvery = 1;
            o.airPressEvery = 2;
            o.coarseAfter = 2 * kReplanEvery;
            o.coarsePressEvery = 3;
            o.maxAirPresses = 2;
            o.maxStatesPerFrame = 3000;
            const JumpPlanner planner(world, o);
            const JumpPlanner::Plan plan = planner.search();
            // With no caution left and no way through, do what lasts longest.
            if (plan.outcome == JumpPlanner::Outcome::Failed && &caution != &kCautions[std::size(kCautions) - 1])
                continue;
            report_ = {static_cast<int>(&caution - kCautions), plan.outcome == JumpPlanner::Outcome::Failed,
                       plan.endFrame, now};
            planner.replay(plan.presses, &heights_);
            for (int f : plan.presses) presses_.push_back(planFrame_ + f);
            break;
        }
    }
    return std::find(presses_.begin(), presses_.end(), now) != presses_.end();
}
