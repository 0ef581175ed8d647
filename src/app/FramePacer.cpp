/*
 * Moves a due time on by one period per call and sleeps until it, so a slightly late frame is made
 * up by shorter waits afterwards.
 */
#include "app/FramePacer.hpp"

#include <thread>

namespace app {

FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {
}

FramePacer::FramePacer(std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)), next_(now_()) {}

FramePacer::Clock::duration FramePacer::period() {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));
}

void FramePacer::frameDone() {
    next_ += period();
    const auto now = now_();
    if (now < next_) {
        sleepUntil_(next_);
    } else if (now - next_ > kMaxBehind * period()) {
        // Over 15 periods late, about 250 ms, the debt is dropped.
        next_ = now;
    }
}

}  // namespace app
