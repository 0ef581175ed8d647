#pragma once
#include <SDL.h>

#include <glm/vec2.hpp>

namespace platform {

class Input;
class Log;

// Fingers on a touch screen: each is a touch, and the first one down moves the primary pointer while
// it stays down. The first touch ever seen switches the game to a touch device.
class TouchTracker {
public:
    // A finger down, moved or up (SDL_FINGER*), at `point` on the reference canvas.
    void fingerEvent(const SDL_TouchFingerEvent& e, glm::vec2 point, Input& input, Log& log);
    // Fingers down now.
    int fingers() const { return fingers_; }

private:
    bool havePrimary_ = false;
    SDL_FingerID primary_ = 0;
    int fingers_ = 0;
    bool sawTouch_ = false;
};

}  // namespace platform
