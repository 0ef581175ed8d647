#include "platform/web/BrowserLoop.hpp"

#include <emscripten.h>

namespace platform {

void BrowserLoop::run(std::function<bool()> frame, std::function<void()> ended) {
    frame_ = std::move(frame);
    ended_ = std::move(ended);
    // 0 frames a second: the browser's requestAnimationFrame sets the pace; no simulated endless loop,
    // so the caller's stack unwinds normally and main() returns.
    emscripten_set_main_loop_arg(&BrowserLoop::animationFrame, this, 0, 0);
}

void BrowserLoop::animationFrame(void* self) {
    auto& loop = *static_cast<BrowserLoop*>(self);
    const double now = emscripten_get_now();
    const double elapsed = loop.lastMs_ < 0 ? FrameSteps::kPeriod : (now - loop.lastMs_) / 1000.0;
    loop.lastMs_ = now;
    for (int due = loop.steps_.due(elapsed); due > 0; --due) {
        if (loop.frame_()) continue;
        emscripten_cancel_main_loop();
        loop.ended_();
        return;
    }
}

}  // namespace platform
