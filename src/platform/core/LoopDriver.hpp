#pragma once
#include <functional>

namespace platform {

// Runs the game's frames: a desktop loop that sleeps between them, or the browser's animation-frame
// callback. Either way `frame` runs 60 times a second of real time, whatever the display's rate.
class LoopDriver {
public:
    virtual ~LoopDriver() = default;
    // Calls `frame` (one frame of 1/60 s) until it returns false, then `ended` once. The desktop's loop
    // returns after `ended`; the browser's returns at once, and the page's animation frames go on.
    virtual void run(std::function<bool()> frame, std::function<void()> ended) = 0;
};

}  // namespace platform
