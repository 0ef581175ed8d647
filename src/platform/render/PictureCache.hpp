#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/data/AssetPath.hpp"
#include "platform/data/DesktopContentFiles.hpp"

struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class TexelOutline;
class Window;

// A texture ready to draw, or the sign that the picture is unusable (draw the placeholder).
struct PictureTexture {
    SDL_Texture* texture = nullptr;  // owned by the cache; valid until its next endFrame()
    glm::ivec2 size{0};              // texture size in pixels
    bool missing = false;            // missing or broken file: draw the magenta placeholder
    // The same pixels as ARGB8888 for drawing straight into a software target; only kept for the
    // software renderer, null otherwise. Valid as long as the texture.
    const SDL_Surface* pixels = nullptr;
    const TexelOutline* outline = nullptr;  // where those pixels are not clear; beside them
};

// Textures of pictures for one window's renderer. SVG is rasterised at the size it is drawn at,
// rounded up to half-octave steps so that a picture that grows or shrinks is rasterised only a
// few times; PNG is loaded once. A missing or broken file logs one line, once.
class PictureCache {
public:
    // Files are read through `files` on first use; the window and the files must outlive the cache.
    explicit PictureCache(Window& window, const ContentFiles& files = DesktopContentFiles::anywhere());
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for `picture` drawn `drawnPixels` wide and high (before any squeeze from a turn).
    PictureTexture get(const AssetPath& picture, glm::vec2 drawnPixels);
    // For the software renderer: `texture` (one of this cache's) stretched to `size`, made once and
    // kept while it is drawn, for a plain 1:1 copy in place of a scaled one, which costs it far
    // more. Null where there is no such copy to be had (then draw the texture itself).
    SDL_Texture* stretched(SDL_Texture* texture, glm::ivec2 size);
    // Whether stretched() makes copies (the default); off, scaled pictures are left to the renderer.
    void keepStretched(bool on);
    // While on, an SVG not yet rasterised at the wanted size gives no texture (nothing is drawn for
    // it) and waits for finishRasters(), which rasterises all such at once on several threads.
    void deferRasters(bool on);
    // Starts rasterising the pictures deferred so far on threads of their own, and those deferred
    // from now on as they are asked for, until finishRasters(); the caller goes on meanwhile.
    void startRasters();
    // Rasterises the pictures deferred since the last call (and finishes those started), making
    // each a texture as it is done; true when there were any (the frame is then worth drawing again).
    bool finishRasters();
    // Drops textures that have not been drawn for a few seconds of frames.
    void endFrame();
    // Raster side for a wanted side in pixels: 16, 24, 32, 48, 64, ... (each step at most 1.5x).
    static int bucket(float pixels);

    // Counters for tests and benchmarks.
    int textureCount() const;
    int rasterisations() const;
    int stretchedCopies() const;  // kept now

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
