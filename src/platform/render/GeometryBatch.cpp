#include "platform/render/GeometryBatch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/log/Log.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/RowBands.hpp"
#include "platform/render/SurfaceQuad.hpp"

namespace platform {

namespace {

constexpr double softwareTriangleLimit = 67108864.0;  // 2^26: a quarter of where the filler breaks
constexpr int maxSplitDepth = 8;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return SDL_Vertex{
        SDL_FPoint{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
        SDL_Color{mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                  mid(a.color.a, b.color.a)},
        SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// Rows [from, to) of a 32-bit surface in one colour. The stores go past the cache, as SDL's clear's
// do: a frame is bigger than a core's cache, and what is drawn over it is drawn from other cores.
void fillRows(SDL_Surface* s, int from, int to, uint32_t pixel) {
    for (int y = from; y < to; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<ptrdiff_t>(y) * s->pitch);
        int x = 0;
#if defined(__SSE2__)
        for (; x < s->w && (reinterpret_cast<uintptr_t>(row + x) & 15) != 0; ++x) row[x] = pixel;
        const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
        for (; x + 4 <= s->w; x += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
        for (; x < s->w; ++x) row[x] = pixel;
    }
#if defined(__SSE2__)
    _mm_sfence();  // streamed stores are seen by other threads only once fenced
#endif
}

}  // namespace

Uint8 colourChannel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color sdlColor(const glm::vec4& c) {
    return SDL_Color{colourChannel(c.r), colourChannel(c.g), colourChannel(c.b), colourChannel(c.a)};
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, glm::vec2 pixels, bool software, Log& log,
                             DrawReports& reports, SDL_Surface* target)
    : r_(renderer),
      pixels_(pixels),
      software_(software),
      target_(software ? target : nullptr),
      log_(log),
      reports_(reports) {
    if (!target_) return;
    // Direct drawing assumes renderer pixels are target pixels.
    float sx = 0.0f, sy = 0.0f;
    SDL_Rect viewport{};
    SDL_RenderGetScale(r_, &sx, &sy);
    SDL_RenderGetViewport(r_, &viewport);
    if (sx != 1.0f || sy != 1.0f || viewport.x != 0 || viewport.y != 0 ||
        target_->w != static_cast<int>(pixels.x) || target_->h != static_cast<int>(pixels.y))
        target_ = nullptr;
}

void GeometryBatch::clear(SDL_Color c) {
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    if (!target_ || SDL_GetRenderTarget(r_) || SDL_MUSTLOCK(target_) || target_->format->BytesPerPixel != 4) {
        if (SDL_RenderClear(r_) != 0) failed();
        return;
    }
    // Straight into the pixels, in bands on several threads.
    flush();
    if (SDL_RenderFlush(r_) != 0) failed();
    const uint32_t pixel = SDL_MapRGBA(target_->format, c.r, c.g, c.b, c.a);
    RowBands::shared().run(0, target_->h,
                           [this, pixel](int from, int to) { fillRows(target_, from, to, pixel); });
}

void GeometryBatch::failed() {
    if (reports_.failure) return;
    reports_.failure = true;
    log_.error(std::string("Drawing failed: ") + SDL_GetError());
}

void GeometryBatch::flush(SDL_Texture* texture) {
    if (verts_.empty()) return;
    if (dry_) {
        verts_.clear();
        indices_.clear();
        return;
    }
    if (SDL_RenderGeometry(r_, texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0)
        failed();
    verts_.clear();
    indices_.clear();
}

// The software renderer's textured triangle filler (SDL 2.26) overflows once texture side x
// triangle area nears 2^28 pixels: it draws garbage or reads past the texture. So big textured
// triangles are split until well below that.
void GeometryBatch::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int side,
                             int depth) {
    if (software_ && side > 0) {
        const float area = 0.5f * std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                           (b.position.y - a.position.y) * (c.position.x - a.position.x));
        if (static_cast<double>(side) * static_cast<double>(area) >= softwareTriangleLimit) {
            const float loX = std::min({a.position.x, b.position.x, c.position.x});
            const float hiX = std::max({a.position.x, b.position.x, c.position.x});
            const float loY = std::min({a.position.y, b.position.y, c.position.y});
            const float hiY = std::max({a.position.y, b.position.y, c.position.y});
            if (hiX < 0.0f || hiY < 0.0f || loX > pixels_.x || loY > pixels_.y) return;
            if (depth >= maxSplitDepth) {
                if (!reports_.split) {
                    reports_.split = true;
                    log_.error("A picture is drawn too large for the software renderer; parts are skipped");
                }
                return;
            }
            const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            triangle(a, ab, ca, side, depth + 1);
            triangle(ab, b, bc, side, depth + 1);
            triangle(ca, bc, c, side, depth + 1);
            triangle(ab, bc, ca, side, depth + 1);
            return;
        }
    }
    const int base = static_cast<int>(verts_.size());
    verts_.push_back(a);
    verts_.push_back(b);
    verts_.push_back(c);
    for (int i = 0; i < 3; ++i) indices_.push_back(base + i);
}

// The software renderer fills turned triangles slowly (several times the cost of a turned copy for a
// large blended picture), so a turned rectangle showing the whole texture is drawn as a turned copy.
// False when the quad is not such a rectangle.
bool GeometryBatch::turnedCopy(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv,
                               SDL_Color c, SDL_Texture* texture) {
    int at00 = -1, at10 = -1, at01 = -1;
    for (int i = 0; i < 4; ++i) {
        if ((uv[i].x != 0.0f && uv[i].x != 1.0f) || (uv[i].y != 0.0f && uv[i].y != 1.0f)) return false;
        if (uv[i] == glm::vec2(0.0f, 0.0f)) at00 = i;
        if (uv[i] == glm::vec2(1.0f, 0.0f)) at10 = i;
        if (uv[i] == glm::vec2(0.0f, 1.0f)) at01 = i;
    }
    if (at00 < 0 || at10 < 0 || at01 < 0) return false;
    const glm::vec2 ax = p[at10] - p[at00], ay = p[at01] - p[at00];  // the texture's axes on screen
    const float w = glm::length(ax), h = glm::length(ay);
    if (w < 0.5f || h < 0.5f || std::abs(glm::dot(ax, ay)) > 1e-3f * w * h) return false;
    // The copy turns the whole picture into a scratch surface first; for one far bigger than the
    // screen the clipped triangles are cheaper.
    const float screen = std::max(pixels_.x, pixels_.y);
    if (w > 2.0f * screen || h > 2.0f * screen) return false;
    const float angle = std::atan2(ax.y, ax.x);  // clockwise on screen, as SDL turns
    const glm::vec2 down{-std::sin(angle), std::cos(angle)};
    const SDL_RendererFlip flip = glm::dot(ay, down) < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    const glm::vec2 centre = p[at00] + (ax + ay) * 0.5f;
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    flush();  // keep the drawing order of anything still queued
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // Smoothed turning costs five times as much here; the triangle filler does not smooth either.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const double degrees = static_cast<double>(angle) * 180.0 / std::numbers::pi;
    if (SDL_RenderCopyExF(r_, texture, nullptr, &dst, degrees, nullptr, flip) != 0) failed();
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// One pass straight into the software renderer's pixels, after what it has queued is drawn.
bool GeometryBatch::direct(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                           const SDL_Surface* texels, const TexelOutline* outline) {
    if (SDL_GetRenderTarget(r_)) return false;  // drawing into a texture, not the target
    flush();
    if (SDL_RenderFlush(r_) != 0) return false;
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(r_)) SDL_RenderGetClipRect(r_, &clip);
    return SurfaceQuad::draw(target_, clip, texels, p, uv, c, outline);
}

// The software renderer scales a texture into a scratch surface made for each draw, then blends
// that: a copy made at the size drawn, kept while it is drawn, is blended at 1:1 instead, to the same
// pixels. Only where the renderer would scale the whole texture unclipped, unflipped: anything else
// it samples otherwise.
bool GeometryBatch::stretched(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv,
                              SDL_Color c, SDL_Texture* texture, glm::vec2 lo, glm::vec2 hi,
                              std::array<int, 4> corners) {
    const auto [bl, br, tr, tl] = corners;
    if (!software_ || !stretch_ || !texture || uv[tl] != glm::vec2(0.0f) || uv[br] != glm::vec2(1.0f) ||
        SDL_RenderIsClipEnabled(r_))
        return false;
    // The size the renderer gives the copy: its corners' difference, cut to whole pixels.
    const glm::ivec2 size(static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y));
    SDL_Texture* copy = stretch_->stretched(texture, size);
    if (!copy) return false;
    use(copy);
    uprightQuad(p, uv, c, corners);
    use(texture);
    return true;
}

// Queues an upright rectangle in the one corner order the software renderer turns into a plain
// (fast, exact) copy.
void GeometryBatch::uprightQuad(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv,
                                SDL_Color c, std::array<int, 4> corners) {
    const int base = static_cast<int>(verts_.size());
    for (int i : corners) verts_.push_back(vertex(p[i], c, uv[i]));
    for (int i : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + i);
}

void GeometryBatch::quad(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                         int side, SDL_Texture* texture, const SDL_Surface* texels,
                         const TexelOutline* outline) {
    if (dry_) return;
    // An upright rectangle showing an upright part of the texture: bottom-left, bottom-right,
    // top-right, top-left.
    int bl = -1, br = -1, tr = -1, tl = -1;
    const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    for (int i = 0; i < 4; ++i) {
        const bool left = p[i].x == lo.x, right = p[i].x == hi.x, top = p[i].y == lo.y,
                   bottom = p[i].y == hi.y;
        if (left && bottom) bl = i;
        if (right && bottom) br = i;
        if (right && top) tr = i;
        if (left && top) tl = i;
    }
    const bool upright = bl >= 0 && br >= 0 && tr >= 0 && tl >= 0 && bl != br && bl != tr && bl != tl &&
                         br != tr && br != tl && tr != tl && uv[bl].y == uv[br].y && uv[tl].y == uv[tr].y &&
                         uv[bl].x == uv[tl].x && uv[br].x == uv[tr].x;
    if (upright) {
        if (!stretched(p, uv, c, texture, lo, hi, {bl, br, tr, tl})) uprightQuad(p, uv, c, {bl, br, tr, tl});
        return;
    }
    if (target_ && texels && direct(p, uv, c, texels, outline)) return;
    if (software_ && texture && turnedCopy(p, uv, c, texture)) return;
    std::array<SDL_Vertex, 4> v;
    for (int i = 0; i < 4; ++i) v[i] = vertex(p[i], c, uv[i]);
    triangle(v[0], v[1], v[2], side);
    triangle(v[0], v[2], v[3], side);
}

}  // namespace platform
