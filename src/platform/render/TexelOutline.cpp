#include "platform/render/TexelOutline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace platform {

namespace {

// The unit directions, evenly round.
const std::array<std::array<double, 2>, TexelOutline::directions>& unitDirections() {
    static const auto all = [] {
        std::array<std::array<double, 2>, TexelOutline::directions> d{};
        for (int k = 0; k < TexelOutline::directions; ++k) {
            const double a = 2.0 * std::numbers::pi * k / TexelOutline::directions;
            d[k] = {std::cos(a), std::sin(a)};
        }
        return d;
    }();
    return all;
}

// Far more than the rounding between the walk's fixed point and these doubles, far less than a texel.
constexpr double slack = 1.0 / 64.0;

}  // namespace

TexelOutline TexelOutline::of(const SDL_Surface* argb) {
    TexelOutline o;
    if (!argb || !argb->format || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(argb) ||
        argb->w <= 0 || argb->h <= 0)
        return o;
    o.reach_.fill(-std::numeric_limits<double>::infinity());
    const auto& dirs = unitDirections();
    double spans = 0.0;  // texels between each row's first and last visible one
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        int first = 0, last = argb->w - 1;
        while (first < argb->w && (row[first] >> 24) == 0) ++first;
        if (first == argb->w) continue;
        while ((row[last] >> 24) == 0) --last;
        o.empty_ = false;
        spans += last + 1 - first;
        // The row's visible texels span [first, last + 1] x [y, y + 1]; a direction reaches
        // furthest at one of that box's corners.
        const double xs[2] = {static_cast<double>(first), static_cast<double>(last + 1)};
        const double ys[2] = {static_cast<double>(y), static_cast<double>(y + 1)};
        for (int k = 0; k < directions; ++k)
            for (const double x : xs)
                for (const double yy : ys)
                    o.reach_[k] = std::max(o.reach_[k], dirs[k][0] * x + dirs[k][1] * yy);
    }
    for (double& r : o.reach_) r += slack;
    // A disc fills 79% of its square; a picture filling nine tenths of it is walked whole.
    o.worth_ = !o.empty_ && spans < 0.9 * argb->w * static_cast<double>(argb->h);
    return o;
}

TexelOutline::Rows::Rows(const TexelOutline& outline, double s0, double t0, double ds, double dt,
                         double dsRow, double dtRow)
    : empty_(outline.empty_) {
    const auto& dirs = unitDirections();
    for (int k = 0; k < directions; ++k) {
        // Along a row the direction's reach is start-room + perPixel x; the visible part is where
        // it stays within the outline's.
        Edge& e = edges_[k];
        e.start = outline.reach_[k] - (dirs[k][0] * s0 + dirs[k][1] * t0);
        e.perRow = -(dirs[k][0] * dsRow + dirs[k][1] * dtRow);
        e.perPixel = dirs[k][0] * ds + dirs[k][1] * dt;
        e.inverse = e.perPixel != 0.0 ? 1.0 / e.perPixel : 0.0;
    }
}

void TexelOutline::Rows::narrow(int r, double& from, double& to) const {
    if (empty_) {
        to = from;
        return;
    }
    for (const Edge& e : edges_) {
        const double room = e.start + e.perRow * r;
        if (e.perPixel > 0.0)
            to = std::min(to, room * e.inverse);
        else if (e.perPixel < 0.0)
            from = std::max(from, room * e.inverse);
        else if (room < 0.0)
            to = from;
    }
}

}  // namespace platform
