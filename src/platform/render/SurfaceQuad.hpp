#pragma once
#include <SDL.h>

#include <array>

#include <glm/vec2.hpp>

namespace platform {

class TexelOutline;

// Draws a textured parallelogram straight into a 32-bit surface in one pass: each covered pixel
// samples its nearest texel, multiplied by the colour and blended over what is there. The software
// renderer's own turned copy turns the whole picture into a scratch surface and blends that, which
// costs several times as much for a big picture.
class SurfaceQuad {
public:
    // `p`: the corners in order around the quad, in target pixels; `uv`: their texture points
    // (0..1); `source`: ARGB8888 pixels with straight alpha; `clip`: the part of the target that may
    // change. False, drawing nothing, when the quad is no parallelogram or a surface is of a kind
    // this does not handle; true when it drew (which may be nothing, off the clip).
    // `outline`: where the source's visible texels lie, when known; rows are walked only there.
    static bool draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* source,
                     const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color mod,
                     const TexelOutline* outline = nullptr);
    // Whether plain rows are walked eight pixels a step where the processor can (the default), or
    // one by one; the same pixels either way. False when the processor cannot.
    static bool wideSteps(bool on);
};

}  // namespace platform
