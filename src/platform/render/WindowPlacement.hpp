#pragma once
#include <glm/vec2.hpp>

namespace platform {

// Where the first window goes: the size asked for, brought down (keeping its shape) to at most
// kShare of the usable part of the display (the screen less panels and docks), and centred on
// that part, so no edge of the game starts off the screen.
struct WindowPlacement {
    static constexpr float kShare = 0.9f;

    glm::ivec2 position{0};  // top-left, screen points
    glm::ivec2 size{0};      // screen points

    // `usableOrigin`/`usableSize`: the display's usable bounds; a size of 0 or less (unknown)
    // leaves the size asked for, centred on nothing in particular (origin 0).
    static WindowPlacement fit(glm::ivec2 wanted, glm::ivec2 usableOrigin, glm::ivec2 usableSize);
};

}  // namespace platform
