#pragma once
#include <SDL.h>

#include <unordered_map>

#include <glm/vec2.hpp>

namespace platform {

class Input;
class Log;

// The game controllers plugged in, and what their buttons mean to the game: A is a tap at the
// canvas centre, B and Back are Escape, the pad is the arrow keys.
class GameControllers {
public:
    explicit GameControllers(Log& log) : log_(log) {}
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // A controller plugged in (SDL_CONTROLLERDEVICEADDED) or pulled out (..REMOVED).
    void deviceEvent(const SDL_Event& e);
    // A button down or up, into `input`; `centre` is the reference canvas point A taps.
    void buttonEvent(const SDL_ControllerButtonEvent& e, Input& input, glm::vec2 centre);

private:
    Log& log_;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace platform
