#pragma once
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"

struct SDL_KeyboardEvent;

namespace platform {

class Window;

// Feeds the window's events into Input each frame: keys by keycode (the phone back key as Escape),
// the left mouse button and the first touch as the primary pointer (in reference canvas units), a
// game controller's A button as a tap at the canvas centre (B as Escape, the pad as arrow keys).
// F11 toggles fullscreen. Closing the window raises quitRequested(); going to the background,
// losing focus, being minimised or hidden calls onLifecycle and tells Input the focus is gone
// (coming back tells it the focus returned).
class WindowEventSource final : public EventSource {
public:
    explicit WindowEventSource(Window& window);
    ~WindowEventSource() override;
    WindowEventSource(const WindowEventSource&) = delete;
    WindowEventSource& operator=(const WindowEventSource&) = delete;

    // Reads every pending window event into `input` (step 2 of a frame).
    void poll(Engine& engine, Input& input) override;

    // The player closed the window (or the system asked the app to quit).
    bool quitRequested() const { return quit_; }
    // Forget a quit request (the app asked the player and stays).
    void clearQuitRequest() { quit_ = false; }

    // Called on the main thread, during poll, when the app may be stopped soon: the app flushes
    // the saved-state store here.
    std::function<void()> onLifecycle;
    // Called during poll when the drawable changed size, with the new size in pixels.
    std::function<void(glm::vec2 pixels)> onResize;

    // Window point -> reference canvas point (the space of Input::pointerPosition()).
    glm::vec2 toCanvas(glm::vec2 windowPoint) const;

    struct Impl;

private:
    void keyEvent(const SDL_KeyboardEvent& e, Input& input);

    Window& window_;
    bool quit_ = false;
    bool shown_ = false;  // the window has been shown once
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
