#pragma once
#include <chrono>
#include <functional>

namespace app {

// Paces a windowed run to 60 frames a second whatever the screen's refresh (frame ticks count
// frames): after each frame it sleeps until that frame's sixtieth of a second is over. Far behind
// (a stall of more than kMaxBehind frames), it starts counting afresh instead of racing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kFramesPerSecond = 60.0;
    static constexpr int kMaxBehind = 15;

    // The steady clock and a real sleep.
    FramePacer();
    // A clock and a sleep of the caller's (tests step a clock of their own).
    FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);

    // Call once after each frame: returns when the next frame is due.
    void frameDone();
    // The length of one frame.
    static Clock::duration period();

private:
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    Clock::time_point next_;
};

}  // namespace app
