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
    if (!argb || !argb->format || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(argb))
        return o;
    o.reach_.fill(-std::numeric_limits<double>::infinity());
    const auto& dirs = unitDirections();
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        int first = 0, last = argb->w - 1;
        while (first < argb->w && (row[first] >> 24) == 0) ++first;
        if (first == argb->w) continue;
        while ((row[last] >> 24) == 0) --last;
        o.empty_ = false;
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
    return o;
}

void TexelOutline::narrow(double s0, double ds, double t0, double dt, double& from, double& to) const {
    if (empty_) {
        to = from;
        return;
    }
    const auto& dirs = unitDirections();
    for (int k = 0; k < directions && from < to; ++k) {
        // Along the row the reach in this direction is c0 + c1 x; the visible part is where it
        // stays within the outline's.
        const double c0 = dirs[k][0] * s0 + dirs[k][1] * t0, c1 = dirs[k][0] * ds + dirs[k][1] * dt;
        const double room = reach_[k] - c0;
        if (c1 == 0.0) {
            if (room < 0.0) to = from;
        } else if (c1 > 0.0) {
            to = std::min(to, room / c1);
        } else {
            from = std::max(from, room / c1);
        }
    }
}

}  // namespace platform
