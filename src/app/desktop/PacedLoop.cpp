/*
 * Paces after each frame that returns true; the first false calls ended.
 */
#include "app/desktop/PacedLoop.hpp"

#include "app/FramePacer.hpp"

namespace app {

void PacedLoop::run(std::function<bool()> frame, std::function<void()> ended) {
    FramePacer pacer;
    while (frame()) pacer.frameDone();
    ended();
}

}  // namespace app
