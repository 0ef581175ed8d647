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
    bool empty() const { return empty_; }
    // False for a picture whose visible rows fill most of its square: the walk would save little.
    bool worthWalking() const { return worth_; }

    // The rows of one drawing: the texel point of pixel x in row r (counted from the first) is
    // (s0 + ds x + dsRow r, t0 + dt x + dtRow r).
    class Rows {
    public:
        Rows(const TexelOutline& outline, double s0, double t0, double ds, double dt, double dsRow,
             double dtRow);
        // Narrows the pixels [from, to) of row r to those whose texel may be visible; never drops
        // one that is.
        void narrow(int r, double& from, double& to) const;

    private:
        struct Edge {
            double start, perRow;  // how far the outline has room at x = 0, and its change a row
            double perPixel;       // the direction's change along the row
            double inverse;        // 1 / perPixel, or 0
        };
        std::array<Edge, directions> edges_{};
        bool empty_ = true;
    };

private:
    std::array<double, directions> reach_{};  // the most of direction . corner over visible texels
    bool empty_ = true;
    bool worth_ = false;
};

}  // namespace platform
