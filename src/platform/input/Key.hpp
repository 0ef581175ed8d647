#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A keyboard key. Values are the keycodes of the window layer, so names follow its spelling
// ("Space", "Escape", "W", "F11").
enum class Key : int32_t {
    None = 0,
    Return = '\r',
    Escape = 27,
    Backspace = 8,
    Tab = '\t',
    Space = ' ',
    A = 'a',
    D = 'd',
    S = 's',
    W = 'w',
    F11 = (1 << 30) | 68,
    Right = (1 << 30) | 79,
    Left = (1 << 30) | 80,
    Down = (1 << 30) | 81,
    Up = (1 << 30) | 82,
    AcBack = (1 << 30) | 270,
};

// The key with this name, or Key::None when there is none.
Key keyFromName(std::string_view name);
std::string keyName(Key key);

}  // namespace platform
