#include "platform/core/FrameSteps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using platform::FrameSteps;

// Ten seconds of a display at `hz`, each display frame `jitter` seconds early or late in turn.
struct Display {
    const char* name;
    double hz;
    double jitter;
    int most;  // the most frames one display frame may run
};

TEST(FrameStepsTest, SixtyFramesASecondOnEveryDisplayRate) {
    const Display displays[] = {
        {"60 Hz", 60, 0, 1},
        {"60 Hz, 2 ms of jitter", 60, 0.002, 1},
        {"75 Hz", 75, 0, 1},
        {"90 Hz", 90, 0.001, 1},
        {"120 Hz", 120, 0.0005, 1},
        {"144 Hz", 144, 0, 1},
        {"30 Hz (a busy page)", 30, 0.001, 2},
        {"59.94 Hz", 59.94, 0.003, 2},
    };
    for (const Display& d : displays) {
        SCOPED_TRACE(d.name);
        FrameSteps steps;
        int frames = 0, most = 0, zeroAfterOne = 0, last = 1;
        const int displayFrames = static_cast<int>(std::lround(10 * d.hz));
        for (int i = 0; i < displayFrames; ++i) {
            const double elapsed = 1.0 / d.hz + (i % 2 ? d.jitter : -d.jitter);
            const int due = steps.due(elapsed);
            frames += due;
            most = std::max(most, due);
            // At 60 Hz and over, a frame never runs twice on one display frame to make up for none.
            if (d.hz >= 60 && due == 2 && last == 0) ++zeroAfterOne;
            last = due;
        }
        EXPECT_NEAR(frames, 600, 1);
        EXPECT_LE(most, d.most);
        EXPECT_EQ(zeroAfterOne, 0);
    }
}

TEST(FrameStepsTest, ALongGapIsDroppedNotRacedThrough) {
    FrameSteps steps;
    EXPECT_EQ(steps.due(1.0 / 60), 1);
    // A page hidden for a minute comes back to one burst of at most kMaxFrames, then the normal pace.
    EXPECT_EQ(steps.due(60.0), FrameSteps::kMaxFrames);
    EXPECT_EQ(steps.due(1.0 / 60), 1);
    EXPECT_EQ(steps.due(1.0 / 60), 1);
    // A clock that steps back runs nothing.
    EXPECT_EQ(steps.due(-1.0), 0);
}

}  // namespace
