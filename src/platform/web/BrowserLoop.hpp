#pragma once
#include "platform/core/FrameSteps.hpp"
#include "platform/core/LoopDriver.hpp"

namespace platform {

// The browser's loop: the page's animation frames call in, and each runs the frames of 1/60 s that
// are due by then (FrameSteps), so the game keeps 60 frames a second on a display of any rate. Nothing
// blocks; run() returns at once and the object must outlive the loop.
class BrowserLoop final : public LoopDriver {
public:
    void run(std::function<bool()> frame, std::function<void()> ended) override;

private:
    static void animationFrame(void* self);

    std::function<bool()> frame_;
    std::function<void()> ended_;
    FrameSteps steps_;
    double lastMs_ = -1.0;
};

}  // namespace platform
