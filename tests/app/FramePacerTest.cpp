#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.hpp"

namespace {

using app::FramePacer;
using Clock = FramePacer::Clock;

// A clock that moves only when the game works (work()) or the pacer sleeps.
struct FakeClock {
    Clock::time_point t{};
    std::vector<Clock::duration> sleeps;

    FramePacer pacer() {
        return FramePacer([this] { return t; },
                          [this](Clock::time_point until) {
                              sleeps.push_back(until - t);
                              t = until;
                          });
    }
    void work(double frames) {
        t += std::chrono::duration_cast<Clock::duration>(FramePacer::period() * frames);
    }
};

TEST(FramePacer, QuickFramesSleepToSixtyASecond) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    const Clock::time_point start = clock.t;
    for (int i = 0; i < 60; ++i) {
        clock.work(0.25);
        pacer.frameDone();
    }
    EXPECT_EQ(clock.sleeps.size(), 60u);
    EXPECT_EQ(clock.t - start, FramePacer::period() * 60);
}

TEST(FramePacer, ASlowFrameIsMadeUpByTheNextOnes) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    const Clock::time_point start = clock.t;
    clock.work(2.5);  // one frame takes two and a half slots: no sleep after it
    pacer.frameDone();
    EXPECT_TRUE(clock.sleeps.empty());
    for (int i = 0; i < 3; ++i) {
        clock.work(0.25);
        pacer.frameDone();
    }
    // The four frames end where four slots end: the lost time was caught up.
    EXPECT_EQ(clock.t - start, FramePacer::period() * 4);
}

TEST(FramePacer, AStallStartsTheCountAfresh) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    clock.work(FramePacer::kMaxBehind + 5.0);  // a stall: far behind
    pacer.frameDone();
    const Clock::time_point afterStall = clock.t;
    clock.work(0.5);
    pacer.frameDone();
    // No racing through the missed frames: the next one waits out a whole slot from the stall's end.
    EXPECT_EQ(clock.t - afterStall, FramePacer::period());
}

}  // namespace
