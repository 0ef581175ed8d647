#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "planner/JumpPlanner.hpp"
#include "planner/PlanColliders.hpp"
#include "planner/PlanWorld.hpp"

namespace platform {
class Scene;
}

// A bot for --autoplay: each frame, before the frame's physics and ticks, it looks at the live run
// (the character, the pieces coming round on the planet, the comets' flight) and says whether to
// press the jump key. It plans jump timings two seconds ahead with the jump planner, keeping a
// margin from the pieces and its comet risk low, and follows the plan until the run drifts from it
// or a comet starts over.
//
// The human-like style plays as a person does: what it decides on a frame it can carry out only a
// reaction time later (about 0.2 s, drawn anew for each decision), so until then it keeps to what
// it had decided before, and it presses a few tens of milliseconds off the frame it meant. Its
// draws come from a generator of its own, seeded per run, so a run repeats and the game's random
// numbers are left alone.
class Autoplay {
public:
    enum class Style { Perfect, Human };
    // Reaction time: mean and spread (seconds) and the bounds it is kept in, in frames.
    static constexpr double kReactionSeconds = 0.2, kReactionSpread = 0.04;
    static constexpr int kMinReactionFrames = 8, kMaxReactionFrames = 20;
    // Spread of a press around the frame meant (seconds), and how far off it may land at most (frames).
    static constexpr double kTimingSpread = 0.03;
    static constexpr int kMaxTimingFrames = 5;
    // How far (frames) the human-like bot looks either side of a planned press for the timings
    // that work, to aim at their middle.
    static constexpr int kAimReach = 12;
    // Comet risk a shifted press may add and still count as working.
    static constexpr float kAimRisk = 0.01f;

    Autoplay() = default;
    Autoplay(Style style, uint64_t seed) : style_(style), random_(seed) {}

    // Frames planned ahead, and how often (frames) a plan is made anew even when the run follows it.
    static constexpr int kHorizon = 120;
    static constexpr int kReplanEvery = 10;
    // Margins kept from the pieces' solids and hazards, wider first: a plan that keeps well clear
    // survives the model's small errors. Comets are a chance to be met, which the planner keeps low.
    static constexpr float kCautions[] = {0.15f, 0.06f, 0.0f};
    // What the bot asks of the planner with a margin, before any presses are committed.
    static JumpPlanner::Options planOptions(float margin);

    // True when the jump key should go down this frame. Call it once per frame, during input.
    bool wantsJump(const platform::Scene& scene);

    // How the last plan came about, for tuning: the caution it kept (index into the list in
    // Autoplay.cpp; -1 when nothing was planned yet), whether it found no way through and where its
    // search ended, the comet risk it takes, and when it was made.
    struct Report {
        int caution = -1;
        bool failed = false;
        int endFrame = 0;
        float risk = 0.0f;
        long long madeOn = -1;  // frame count the plan was made on
    };
    const Report& lastPlan() const { return report_; }

private:
    void aimAtTheMiddle(const JumpPlanner& planner, std::vector<int>& presses, int reaction);

    std::vector<long long> presses_;    // absolute frame counts to press on
    std::vector<float> heights_;        // the character's planned height after each planned frame
    long long planFrame_ = -1;          // frame count at which the plan was made
    std::vector<uint64_t> planLayout_;  // the colliders seen then: any other (a new piece) replans
    std::vector<uint64_t> layout_;      // and now
    uint64_t layoutVersion_ = 0;        // colliders_'s when layout_ was taken
    float planSpin_ = 0.0f;             // the planet's degrees per second then
    float planFrameTime_ = 0.0f;        // the frame's scaled seconds then
    std::vector<float> cometX_;         // where the comets were last frame: one starting over replans
    std::vector<float> cometXNow_;      // and this frame, before they swap
    PlanWorld world_;                   // read every frame, kept for the room it holds
    PlanColliders colliders_;           // the scene's colliders, sorted once for each arrangement
    JumpPlanner::Buffers buffers_;      // the searches' room, kept from plan to plan
    std::vector<std::unique_ptr<JumpPlanner>> planners_;  // one for each margin, kept likewise
    Report report_;
    Style style_ = Style::Perfect;
    std::mt19937_64 random_;
};
