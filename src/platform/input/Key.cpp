/*
 * Converts by plain casts, since Key values are SDL keycodes; the view is copied to get a
 * null-terminated string.
 */
#include "platform/input/Key.hpp"

#include <SDL_keyboard.h>

namespace platform {

Key keyFromName(std::string_view name) {
    if (name.empty()) return Key::None;
    const std::string n(name);
    return static_cast<Key>(SDL_GetKeyFromName(n.c_str()));
}

std::string keyName(Key key) {
    return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

}  // namespace platform
