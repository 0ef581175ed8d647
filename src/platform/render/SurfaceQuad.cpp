#include "platform/render/SurfaceQuad.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <glm/geometric.hpp>

#include "platform/render/RowBands.hpp"
#include "platform/render/TexelOutline.hpp"

namespace platform {

namespace {

constexpr double bandedPixels = 65536.0;
std::atomic<bool> wide{true};

// x * y / 255, rounded, for bytes.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

bool eightBitChannels(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
           (f.Amask == 0 || f.Aloss == 0);
}

// The open interval of x where lo <= a0 + k x < hi (pixel centres), as whole pixels [from, to).
void narrow(double a0, double k, double lo, double hi, double& from, double& to) {
    if (k == 0.0) {
        if (a0 < lo || a0 >= hi) to = from;
        return;
    }
    double x0 = (lo - a0) / k, x1 = (hi - a0) / k;
    if (x0 > x1) std::swap(x0, x1);
    from = std::max(from, x0);
    to = std::min(to, x1);
}

struct Span {
    uint32_t* dst;
    const uint8_t* texels;
    int pitch;  // of the texels, in bytes
    int64_t s, t, sStep, tStep;
    int count;
};

struct Channels {
    uint32_t r, g, b, a;  // shifts in the target pixel
    bool alpha;           // the target keeps alpha
    uint32_t other;       // bits of the target that are no colour
};

// One texel over one target pixel. `Mod`: the colour or alpha is modulated; `Standard`: the
// target's channels sit where ARGB8888's do (also XRGB8888), the common case, kept apart so the
// shifts fold away.
template <bool Mod, bool Standard>
inline void blend(uint32_t texel, uint32_t* dst, SDL_Color mod, const Channels& c) {
    const uint32_t rs = Standard ? 16 : c.r, gs = Standard ? 8 : c.g, bs = Standard ? 0 : c.b,
                   as = Standard ? 24 : c.a;
    const bool alphaOut = Standard || c.alpha;
    uint32_t alpha = texel >> 24;
    if (Mod) alpha = mul255(alpha, mod.a);
    if (alpha == 0) return;
    uint32_t r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff, b = texel & 0xff;
    if (Mod) {
        r = mul255(r, mod.r);
        g = mul255(g, mod.g);
        b = mul255(b, mod.b);
    }
    if (alpha == 255) {
        *dst = (r << rs) | (g << gs) | (b << bs) | (alphaOut ? 0xffu << as : 0u);
        return;
    }
    const uint32_t d = *dst, keep = 255 - alpha;
    r = mul255(r, alpha) + mul255((d >> rs) & 0xff, keep);
    g = mul255(g, alpha) + mul255((d >> gs) & 0xff, keep);
    b = mul255(b, alpha) + mul255((d >> bs) & 0xff, keep);
    uint32_t out = (r << rs) | (g << gs) | (b << bs);
    if (alphaOut)
        out |= (alpha + mul255((d >> as) & 0xff, keep)) << as;
    else
        out |= d & c.other;
    *dst = out;
}

inline uint32_t texelAt(const Span& span, int64_t s, int64_t t) {
    return reinterpret_cast<const uint32_t*>(span.texels + (t >> 32) * span.pitch)[s >> 32];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORBIT_AVX2 __attribute__((target("avx2")))

// Four texels from four 32.32 texel points, stepping the points on. Texel coordinates are never
// negative within a span, so the shifts need no sign.
ORBIT_AVX2 inline __m128i gather4(const int* texels, __m256i pitch, __m256i& s, __m256i& t, __m256i s4,
                                  __m256i t4) {
    const __m256i at =
        _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(t, 32), pitch), _mm256_srli_epi64(s, 32));
    s = _mm256_add_epi64(s, s4);
    t = _mm256_add_epi64(t, t4);
    return _mm256_i64gather_epi32(texels, at, 4);
}

// The plain case (no colour change, standard target) eight pixels a step. The texel addresses come
// from the same 32.32 walk in 64-bit lanes, so each pixel is the texel the one-by-one walk picks.
// Returns how many pixels it did; the rest are left to the one-by-one walk.
ORBIT_AVX2 int plainSpanAvx2(const Span& span, const Channels& c) {
    const int64_t s0 = span.s, t0 = span.t, ss = span.sStep, ts = span.tStep;
    __m256i s = _mm256_setr_epi64x(s0, s0 + ss, s0 + 2 * ss, s0 + 3 * ss);
    __m256i t = _mm256_setr_epi64x(t0, t0 + ts, t0 + 2 * ts, t0 + 3 * ts);
    const __m256i s4 = _mm256_set1_epi64x(4 * ss), t4 = _mm256_set1_epi64x(4 * ts);
    const __m256i pitch = _mm256_set1_epi64x(span.pitch / 4);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const int* texels = reinterpret_cast<const int*>(span.texels);
    uint32_t* dst = span.dst;
    int i = 0;
    for (; i + 8 <= span.count; i += 8, dst += 8) {
        const __m128i lo = gather4(texels, pitch, s, t, s4, t4);
        const __m256i px = _mm256_set_m128i(gather4(texels, pitch, s, t, s4, t4), lo);
        if (_mm256_testc_si256(px, alpha)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), px);
        } else if (!_mm256_testz_si256(px, alpha)) {
            alignas(32) uint32_t each[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(each), px);
            for (int k = 0; k < 8; ++k) blend<false, true>(each[k], dst + k, SDL_Color{}, c);
        }
    }
    return i;
}

bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#else
bool hasAvx2() {
    return false;
}
#endif

// One row.
template <bool Mod, bool Standard>
void fillSpan(const Span& span, SDL_Color mod, const Channels& c) {
    uint32_t* dst = span.dst;
    int64_t s = span.s, t = span.t;
    int i = 0;
    if constexpr (!Mod && Standard) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        if (wide.load(std::memory_order_relaxed) && hasAvx2()) {
            i = plainSpanAvx2(span, c);
            dst += i;
            s += span.sStep * i;
            t += span.tStep * i;
        }
#endif
        // Most of a picture is opaque: four such texels are copied as they are, four clear ones
        // leave the target alone.
        const int64_t sStep = span.sStep, tStep = span.tStep;
        for (; i + 4 <= span.count; i += 4, dst += 4) {
            const uint32_t a = texelAt(span, s, t), b = texelAt(span, s + sStep, t + tStep),
                           c4 = texelAt(span, s + 2 * sStep, t + 2 * tStep),
                           d = texelAt(span, s + 3 * sStep, t + 3 * tStep);
            s += 4 * sStep;
            t += 4 * tStep;
            if ((a & b & c4 & d) >= 0xff000000u) {
                dst[0] = a;
                dst[1] = b;
                dst[2] = c4;
                dst[3] = d;
            } else if ((a | b | c4 | d) >> 24 != 0) {
                blend<false, true>(a, dst, mod, c);
                blend<false, true>(b, dst + 1, mod, c);
                blend<false, true>(c4, dst + 2, mod, c);
                blend<false, true>(d, dst + 3, mod, c);
            }
        }
    }
    for (; i < span.count; ++i, ++dst) {
        blend<Mod, Standard>(texelAt(span, s, t), dst, mod, c);
        s += span.sStep;
        t += span.tStep;
    }
}

}  // namespace

bool SurfaceQuad::wideSteps(bool on) {
    wide = on && hasAvx2();
    return wide;
}

bool SurfaceQuad::draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* source,
                       const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color mod,
                       const TexelOutline* outline) {
    if (!target || !source || !target->format || !source->format || !eightBitChannels(*target->format) ||
        source->format->format != SDL_PIXELFORMAT_ARGB8888 || source->w <= 0 || source->h <= 0 ||
        SDL_MUSTLOCK(source))
        return false;
    const glm::vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    const double det = static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x;
    const float extent = glm::length(e1) + glm::length(e2);
    // The fourth corner and its texture point must follow from the other three.
    // (Written so that a corner that is not a number fails too.)
    if (!(std::abs(det) >= 1e-3) || !(glm::length(p[2] - (p[1] + p[3] - p[0])) <= 1e-3f * extent + 1e-3f) ||
        !(glm::length(uv[2] - (uv[1] + uv[3] - uv[0])) <= 1e-4f))
        return false;

    SDL_Rect area{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    // Clamped as floats first: a corner far off the target must not overflow an int.
    const auto row = [&](float v) {
        return static_cast<int>(
            std::clamp(v, static_cast<float>(area.y), static_cast<float>(area.y + area.h)));
    };
    const int y0 = row(std::floor(lo.y)), y1 = row(std::ceil(hi.y));
    if (y0 >= y1) return true;

    // Where a pixel centre q lies in the quad: q - p0 = a e1 + b e2, both in 0..1.
    const double ax = e2.y / det, ay = -e2.x / det, bx = -e1.y / det, by = e1.x / det;
    const double w = source->w, h = source->h;
    // Texel coordinates as functions of a and b.
    const double s0 = uv[0].x * w, sa = (uv[1].x - uv[0].x) * w, sb = (uv[3].x - uv[0].x) * w;
    const double t0 = uv[0].y * h, ta = (uv[1].y - uv[0].y) * h, tb = (uv[3].y - uv[0].y) * h;
    constexpr double one = 4294967296.0;  // 32.32 fixed point
    const auto fixed = [](double v) { return static_cast<int64_t>(std::floor(v * one)); };
    const double sPerPixel = sa * ax + sb * bx, tPerPixel = ta * ax + tb * bx;
    // A sliver a tiny fraction of a pixel wide would step past what the fixed point holds.
    if (!(std::abs(sPerPixel) < 1e6 && std::abs(tPerPixel) < 1e6)) return false;
    const int64_t sStep = fixed(sPerPixel), tStep = fixed(tPerPixel);
    const int64_t sEnd = static_cast<int64_t>(source->w) << 32, tEnd = static_cast<int64_t>(source->h) << 32;
    const auto inside = [&](int64_t s, int64_t t) { return s >= 0 && s < sEnd && t >= 0 && t < tEnd; };

    const SDL_PixelFormat& f = *target->format;
    const Channels channels{f.Rshift, f.Gshift,     f.Bshift,
                            f.Ashift, f.Amask != 0, ~(f.Rmask | f.Gmask | f.Bmask)};
    const bool standard =
        f.Rshift == 16 && f.Gshift == 8 && f.Bshift == 0 && (f.Amask == 0 || f.Ashift == 24);
    const bool modulated = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    const auto fill = modulated ? (standard ? fillSpan<true, true> : fillSpan<true, false>)
                                : (standard ? fillSpan<false, true> : fillSpan<false, false>);

    const bool lockTarget = SDL_MUSTLOCK(target);
    if (lockTarget && SDL_LockSurface(target) != 0) return false;
    auto* dstBase = static_cast<uint8_t*>(target->pixels);
    // The outline of what is visible, along the rows: texel points at each row's pixel x = 0.
    std::optional<TexelOutline::Rows> rowsInside;
    if (outline && (outline->empty() || outline->worthWalking())) {
        const double a0 = ay * (y0 + 0.5 - p[0].y) - ax * p[0].x + ax * 0.5,
                     b0 = by * (y0 + 0.5 - p[0].y) - bx * p[0].x + bx * 0.5;
        rowsInside.emplace(*outline, s0 + sa * a0 + sb * b0, t0 + ta * a0 + tb * b0, sPerPixel, tPerPixel,
                           sa * ay + sb * by, ta * ay + tb * by);
    }
    const auto rows = [&](int from, int to) {
        Span span{nullptr, static_cast<const uint8_t*>(source->pixels), source->pitch, 0, 0, sStep, tStep, 0};
        for (int y = from; y < to; ++y) {
            const double dy = y + 0.5 - p[0].y;
            // a and b along this row, for x measured from p0.
            const double aRow = ay * dy - ax * p[0].x, bRow = by * dy - bx * p[0].x;
            double left = area.x, right = area.x + area.w;
            narrow(aRow + ax * 0.5, ax, 0.0, 1.0, left, right);
            narrow(bRow + bx * 0.5, bx, 0.0, 1.0, left, right);
            if (rowsInside) rowsInside->narrow(y - y0, left, right);
            if (!(left < right)) continue;
            int x0 = static_cast<int>(std::ceil(left)), x1 = static_cast<int>(std::ceil(right));
            if (x0 >= x1) continue;
            const double a = aRow + ax * (x0 + 0.5), b = bRow + bx * (x0 + 0.5);
            int64_t s = fixed(s0 + sa * a + sb * b), t = fixed(t0 + ta * a + tb * b);
            // Rounding at the ends must never read past the picture; texel coordinates are linear
            // along the row, so trimming the ends is enough.
            while (x0 < x1 && !inside(s, t)) {
                ++x0;
                s += sStep;
                t += tStep;
            }
            while (x1 > x0 && !inside(s + sStep * (x1 - 1 - x0), t + tStep * (x1 - 1 - x0))) --x1;
            if (x0 >= x1) continue;
            // Row by row: the target is written in the order the hardware prefetches it, and the
            // texels a turned row reads stay in the cache for the rows after it (their rows are
            // padded, see PictureCache).
            span.dst = reinterpret_cast<uint32_t*>(dstBase + static_cast<ptrdiff_t>(y) * target->pitch) + x0;
            span.s = s;
            span.t = t;
            span.count = x1 - x0;
            fill(span, mod, channels);
        }
    };
    // A picture as big as the planet is drawn in bands on several threads; a small one costs less
    // than waking them.
    if (std::abs(det) >= bandedPixels)
        RowBands::shared().run(y0, y1, rows);
    else
        rows(y0, y1);
    if (lockTarget) SDL_UnlockSurface(target);
    return true;
}

}  // namespace platform
