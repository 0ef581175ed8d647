#pragma once
#include <cstddef>
#include <vector>

namespace platform {
class Scene;
}

// A bot for --autoplay: each frame, before the frame's physics and ticks, it looks at the live run
// (the character, the pieces coming round on the planet, the comets' flight) and says whether to
// press the jump key. It plans jump timings two seconds ahead with the jump planner, keeping a
// margin from the pieces and its comet risk low, and follows the plan until the run drifts from it
// or a comet starts over.
class Autoplay {
public:
    // Frames planned ahead, and how often (frames) a plan is made anew even when the run follows it.
    static constexpr int kHorizon = 120;
    static constexpr int kReplanEvery = 10;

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
    std::vector<long long> presses_;   // absolute frame counts to press on
    std::vector<float> heights_;       // the character's planned height after each planned frame
    long long planFrame_ = -1;         // frame count at which the plan was made
    std::size_t planShapes_ = 0;       // colliders seen then: a change (a new piece) replans
    std::vector<float> cometX_;        // where the comets were last frame: one starting over replans
    Report report_;
};
