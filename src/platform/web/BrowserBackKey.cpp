/*
 * Builds a zeroed SDL keyboard event for the back key, pressed or released, and pushes it onto
 * SDL's queue.
 */
#include "platform/web/BrowserBackKey.hpp"

#include <SDL.h>

namespace platform {

void BrowserBackKey::send(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

}  // namespace platform
