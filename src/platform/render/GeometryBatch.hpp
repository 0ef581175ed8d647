#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/DrawReports.hpp"

namespace platform {

class Log;
class PictureCache;
class TexelOutline;

// Queues coloured, textured triangles of one rendering and hands them to SDL_RenderGeometry, one
// call per texture. It works round the software renderer: big textured triangles are split before
// its filler overflows, upright rectangles go in the corner order it copies exactly, and turned
// pictures whose pixels are at hand are drawn straight into its target (else as turned copies).
class GeometryBatch {
public:
    // `pixels`: the drawable's size; `software`: the renderer has no graphics card behind it;
    // `target`: what that software renderer draws into, or null.
    GeometryBatch(SDL_Renderer* renderer, glm::vec2 pixels, bool software, Log& log, DrawReports& reports,
                  SDL_Surface* target = nullptr);

    // Fills the whole drawable with `c`.
    void clear(SDL_Color c);
    // Draws what is queued with `texture` (null: flat colour) and empties the queue.
    void flush(SDL_Texture* texture);
    // What is queued next is drawn with `texture`: a change draws what is queued first, so sprites
    // that follow each other with one texture go in one call.
    void use(SDL_Texture* texture) {
        if (texture != texture_) flush(texture_);
        texture_ = texture;
    }
    // Draws what is queued with the texture last given to use().
    void flush() { flush(texture_); }
    // One triangle with its own three vertices; `side` is the texture's longer side in pixels (0: none).
    void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int side, int depth = 0);
    // Corners in order around the quad (pixels), their texture points, one colour; `side` as above;
    // `texels`: the texture's pixels as ARGB8888 when the caller has them, and `outline` where
    // their visible part lies.
    void quad(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c, int side,
              SDL_Texture* texture = nullptr, const SDL_Surface* texels = nullptr,
              const TexelOutline* outline = nullptr);

    static SDL_Vertex vertex(glm::vec2 p, SDL_Color c, glm::vec2 uv) {
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}};
    }
    // A texture's longer side in pixels.
    static int sideOf(glm::ivec2 size) { return std::max(size.x, size.y); }

    // The software renderer draws scaled pictures from copies at their drawn size that `pictures`
    // keeps (it must outlive the batch).
    void stretchFrom(PictureCache& pictures) { stretch_ = &pictures; }
    // Draws nothing from here on: a pass that only asks for its pictures.
    void dryRun() { dry_ = true; }

    SDL_Renderer* renderer() const { return r_; }
    // Logs an SDL drawing failure, once per DrawSystem.
    void failed();

private:
    bool turnedCopy(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                    SDL_Texture* texture);
    void uprightQuad(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                     std::array<int, 4> corners);
    bool stretched(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                   SDL_Texture* texture, glm::vec2 lo, glm::vec2 hi, std::array<int, 4> corners);
    bool direct(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv, SDL_Color c,
                const SDL_Surface* texels, const TexelOutline* outline);

    SDL_Renderer* r_;
    glm::vec2 pixels_;
    bool software_;
    SDL_Surface* target_;
    Log& log_;
    DrawReports& reports_;
    SDL_Texture* texture_ = nullptr;
    PictureCache* stretch_ = nullptr;
    bool dry_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

// One 0..1 channel as a byte, rounded.
Uint8 colourChannel(float v);
// A colour of 0..1 channels as SDL's bytes.
SDL_Color sdlColor(const glm::vec4& c);
// The stand-in colour of a missing or broken picture.
inline SDL_Color placeholderColour(Uint8 alpha) {
    return SDL_Color{255, 0, 255, alpha};
}

}  // namespace platform
