#pragma once
#include <SDL.h>

#include <array>

namespace platform {

// Where a picture's visible texels lie: a convex outline around every texel that is not fully
// clear, kept as how far it reaches along a few fixed directions. A turned picture's rows need not
// be walked outside it (the planet's clear corners are a fifth of its square).
class TexelOutline {
public:
    static constexpr int directions = 16;

    // The outline of ARGB8888 pixels; of nothing for any other kind.
    static TexelOutline of(const SDL_Surface* argb);
    // For a row whose texel coordinates at pixel x are (s0 + ds x, t0 + dt x): narrows the pixels
    // [from, to) to those whose texel may be visible. Never drops one that is.
    void narrow(double s0, double ds, double t0, double dt, double& from, double& to) const;
    bool empty() const { return empty_; }

private:
    std::array<double, directions> reach_{};  // the most of direction . corner over visible texels
    bool empty_ = true;
};

}  // namespace platform
