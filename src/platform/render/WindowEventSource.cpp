#include "platform/render/WindowEventSource.hpp"

#include <SDL.h>

#include <unordered_map>

#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/Window.hpp"

namespace platform {

struct WindowEventSource::Impl {
    std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers;
    bool haveFinger = false;
    SDL_FingerID primaryFinger = 0;  // moves the pointer while it is down
    int fingers = 0;
    bool sawTouch = false;
};

WindowEventSource::WindowEventSource(Window& window) : window_(window), impl_(std::make_unique<Impl>()) {}

WindowEventSource::~WindowEventSource() {
    for (auto& [id, pad] : impl_->controllers) SDL_GameControllerClose(pad);
}

glm::vec2 WindowEventSource::toCanvas(glm::vec2 windowPoint) const {
    const glm::vec2 pixels(window_.pixelSize());
    const glm::vec2 points(window_.pointSize());
    // Mouse positions come in points; on a high-DPI screen the drawable has more pixels than that.
    const glm::vec2 pixel = points.x > 0 && points.y > 0 ? windowPoint * pixels / points : windowPoint;
    const CanvasMetrics metrics = CanvasMetrics::forWindow(pixels);
    return metrics.toReference(metrics.fromWindow(pixel));
}

void WindowEventSource::poll(Engine&, Input& input) {
    Impl& m = *impl_;
    bool lifecycle = false;
    bool resized = false;
    const glm::vec2 pixels(window_.pixelSize());
    const glm::vec2 centre = CanvasMetrics::reference * 0.5f;
    const auto fingerPoint = [&](float nx, float ny) {
        return toCanvas(glm::vec2(nx, ny) * glm::vec2(window_.pointSize()));
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_TERMINATING:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                lifecycle = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        lifecycle = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        resized = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                SDL_Keycode sym = e.key.keysym.sym;
                if (sym == SDLK_AC_BACK) sym = SDLK_ESCAPE;
                if (e.type == SDL_KEYDOWN) {
                    if (sym == SDLK_F11) window_.toggleFullscreen();
                    input.pressKey(static_cast<Key>(sym));
                } else {
                    input.releaseKey(static_cast<Key>(sym));
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive on their own; SDL's mouse copies of them would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.pointerPress(
                        toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                else
                    input.pointerRelease(
                        toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || m.fingers > 0) break;
                input.pointerMove(toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_FINGERDOWN: {
                if (!m.sawTouch) {
                    m.sawTouch = true;
                    input.setDevice(DeviceKind::Touch);
                    window_.log().info("Touch input seen: playing as a touch device");
                }
                if (m.fingers++ == 0) {
                    m.haveFinger = true;
                    m.primaryFinger = e.tfinger.fingerId;
                }
                input.touchBegin(static_cast<long long>(e.tfinger.fingerId),
                                 fingerPoint(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION:
                if (m.haveFinger && e.tfinger.fingerId == m.primaryFinger)
                    input.pointerMove(fingerPoint(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (m.fingers > 0) --m.fingers;
                if (m.fingers == 0) m.haveFinger = false;
                input.touchEnd(static_cast<long long>(e.tfinger.fingerId),
                               fingerPoint(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_IsGameController(e.cdevice.which)) {
                    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                        m.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                        const char* name = SDL_GameControllerName(pad);
                        window_.log().info(std::string("Game controller connected: ") +
                                           (name ? name : "unnamed"));
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                const auto it = m.controllers.find(e.cdevice.which);
                if (it != m.controllers.end()) {
                    SDL_GameControllerClose(it->second);
                    m.controllers.erase(it);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                Key key = Key::None;
                switch (e.cbutton.button) {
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
                if (key != Key::None) {
                    if (down)
                        input.pressKey(key);
                    else
                        input.releaseKey(key);
                }
                break;
            }
            default:
                break;
        }
    }
    if (resized) {
        const glm::vec2 now(window_.pixelSize());
        if (now != pixels)
            window_.log().info("Drawable resized to " + std::to_string(static_cast<int>(now.x)) + "x" +
                               std::to_string(static_cast<int>(now.y)) + " px");
        if (onResize) onResize(now);
    }
    // Several of these often come together (focus lost, then minimised); one flush is enough.
    if (lifecycle && onLifecycle) onLifecycle();
}

}  // namespace platform
