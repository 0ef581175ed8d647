#pragma once
#include <glm/vec2.hpp>

#include "platform/input/Key.hpp"

namespace platform {

// Sees every input fed to an Input, in the order it comes (a run recorder). Positions are points of
// the 1080 x 1920 reference canvas, as Input takes them.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void keyPressed(Key key) = 0;
    virtual void keyReleased(Key key) = 0;
    virtual void pointerPressed(glm::vec2 at) = 0;
    virtual void pointerMoved(glm::vec2 at) = 0;
    virtual void pointerReleased(glm::vec2 at) = 0;
    virtual void touchBegan(long long id, glm::vec2 at) = 0;
    virtual void touchEnded(long long id, glm::vec2 at) = 0;
    // The window lost (false) or regained (true) the player's attention.
    virtual void focusChanged(bool focused) = 0;
};

}  // namespace platform
