/*
 * Drains SDL's event queue on each poll and turns what it finds into calls on Input. Keys,
 * pointer, touch and controller events are passed on as they are read, so Input gets them in queue
 * order. Focus, resize and lifecycle changes are only noted in locals and acted on once the queue
 * is empty, so a burst of them gives at most one call to each callback. The quit request and the
 * record of a first showing outlast the poll.
 */
#include "platform/render/WindowEventSource.hpp"

#include <SDL.h>

#include <optional>

#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/GameControllers.hpp"
#include "platform/render/TouchTracker.hpp"
#include "platform/render/Window.hpp"

namespace platform {

// Kept from poll to poll, since a finger or a controller button can go down in one poll and come
// up in a later one.
struct WindowEventSource::Impl {
    explicit Impl(Log& log) : pads(log) {}
    GameControllers pads;
    TouchTracker touches;
};

WindowEventSource::WindowEventSource(Window& window)
    : window_(window), impl_(std::make_unique<Impl>(window.log())) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
WindowEventSource::~WindowEventSource() = default;

// Goes from points to drawable pixels to canvas units. With a 540x960 point window on a 1080x1920
// drawable, the point (270, 480) becomes pixel (540, 960), which the metrics then map to the
// canvas. A window size of zero would divide by zero, so the point is then taken as pixels.
glm::vec2 WindowEventSource::toCanvas(glm::vec2 windowPoint) const {
    const glm::vec2 pixels(window_.pixelSize());
    const glm::vec2 points(window_.pointSize());
    // Mouse positions come in points; on a high-DPI screen the drawable has more pixels than that.
    const glm::vec2 pixel = points.x > 0 && points.y > 0 ? windowPoint * pixels / points : windowPoint;
    const CanvasMetrics metrics = CanvasMetrics::forWindow(pixels);
    return metrics.toReference(metrics.fromWindow(pixel));
}

// Auto-repeat is dropped, so a held key presses once. The back key is renamed before the split
// into down and up, so that press and release reach Input under the same key.
void WindowEventSource::keyEvent(const SDL_KeyboardEvent& e, Input& input) {
    if (e.repeat) return;
    SDL_Keycode sym = e.keysym.sym;
    if (sym == SDLK_AC_BACK) sym = SDLK_ESCAPE;
    if (e.type == SDL_KEYDOWN) {
        if (sym == SDLK_F11) window_.toggleFullscreen();
        input.pressKey(static_cast<Key>(sym));
    } else {
        input.releaseKey(static_cast<Key>(sym));
    }
}

void WindowEventSource::poll(Engine&, Input& input) {
    Impl& m = *impl_;
    bool lifecycle = false;
    bool resized = false;
    // Where the events of this poll leave the focus: a window is hidden and shown again as it
    // is mapped, and a pair within one poll is no looking away.
    std::optional<bool> focus;
    const glm::vec2 pixels(window_.pixelSize());
    const glm::vec2 centre = CanvasMetrics::reference * 0.5f;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            // Sets lifecycle directly, because the focus step after the loop does nothing when
            // Input has already lost the focus, and the callback must still run.
            case SDL_APP_TERMINATING:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                lifecycle = true;
                focus = false;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                focus = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        // A new window is hidden until it is first shown: that is no looking away.
                        if (shown_) focus = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        focus = false;
                        break;
                    // The flag is not cleared again here, so from now on a hide counts as losing
                    // focus.
                    case SDL_WINDOWEVENT_SHOWN:
                        shown_ = true;
                        focus = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        focus = true;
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
            case SDL_KEYUP:
                keyEvent(e.key, input);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive on their own; SDL's mouse copies of them would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                const glm::vec2 at =
                    toCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.pointerPress(at);
                else
                    input.pointerRelease(at);
                break;
            }
            // While a finger is down the touch owns the pointer, so a real mouse must not drag it
            // away.
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || m.touches.fingers() > 0) break;
                input.pointerMove(toCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            // SDL gives finger positions as fractions of the window, so they are scaled to points
            // first: 0.5 across a 540 point window is 270.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                m.touches.fingerEvent(
                    e.tfinger, toCanvas(glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(window_.pointSize())),
                    input, window_.log());
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
                m.pads.deviceEvent(e);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                m.pads.buttonEvent(e.cbutton, input, centre);
                break;
            default:
                break;
        }
    }
    // Read again after the loop, so several resize events in one poll report only the final size.
    if (resized) {
        const glm::vec2 now(window_.pixelSize());
        if (now != pixels)
            window_.log().debug("Drawable resized to " + std::to_string(static_cast<int>(now.x)) + "x" +
                                std::to_string(static_cast<int>(now.y)) + " px");
        if (onResize) onResize(now);
    }
    // Acts only on a difference from what Input already holds. Hidden then shown in one poll ends
    // as true, which matches a focused Input, so nothing happens.
    if (focus && *focus != input.hasFocus()) {
        window_.log().info(*focus ? "The window is back in focus"
                                  : "The window lost focus or went out of sight");
        if (*focus) {
            input.gainFocus();
        } else {
            input.loseFocus();
            lifecycle = true;
        }
    }
    // Several of these often come together (focus lost, then minimised); one flush is enough.
    if (lifecycle && onLifecycle) onLifecycle();
}

}  // namespace platform
