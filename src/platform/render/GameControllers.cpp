/*
 * Keeps connected controllers open and translates their buttons into the same pointer and key
 * input the game gets from other devices. deviceEvent() maintains the table of open handles, which
 * the destructor closes; buttonEvent() needs no table, so buttons of different controllers act
 * alike.
 */
#include "platform/render/GameControllers.hpp"

#include <string>

#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"

namespace platform {

GameControllers::~GameControllers() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

void GameControllers::deviceEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device, which is a device index; for a removed one it is an instance id.
        if (!SDL_IsGameController(e.cdevice.which)) return;
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            // Stored by instance id, because that is what the removal event carries.
            open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            const char* name = SDL_GameControllerName(pad);
            log_.info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
        }
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto it = open_.find(e.cdevice.which);
        // Removal of a device that was not opened here, such as a plain joystick, finds no entry
        // and is ignored.
        if (it != open_.end()) {
            SDL_GameControllerClose(it->second);
            open_.erase(it);
        }
    }
}

void GameControllers::buttonEvent(const SDL_ControllerButtonEvent& e, Input& input, glm::vec2 centre) {
    // Any event type other than button down is treated as a release.
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    Key key = Key::None;
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_A:
            // A tap at the centre jumps in a run; as Return it clicks a focused control.
            if (down)
                input.pointerPress(centre);
            else
                input.pointerRelease(centre);
            key = Key::Return;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            key = Key::Escape;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = Key::Up;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = Key::Down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = Key::Left;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = Key::Right;
            break;
        default:
            break;
    }
    // Buttons without a mapping stop here and do not reach the input.
    if (key == Key::None) return;
    if (down)
        input.pressKey(key);
    else
        input.releaseKey(key);
}

}  // namespace platform
