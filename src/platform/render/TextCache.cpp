/*
 * Turns lines of text into textures and keeps them, so a line drawn again in later frames costs a
 * map lookup. A requested pixel height is first turned into a point size, the font of that size is
 * opened when first needed, and the rendered line is stored under text, size and style. Measuring
 * takes the same path but stops at the font and makes no texture. Textures belong to one renderer,
 * so the cache remembers which generation made them and forgets them when the window has a newer
 * one. Ending each frame advances the clock by which unused lines age out.
 */
#include "platform/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/log/Log.hpp"
#include "platform/render/Window.hpp"

namespace platform {

namespace {

constexpr int maxPoints = 800;
constexpr uint64_t keepFrames = 120;
constexpr uint64_t sweepEvery = 30;

// A null texture records a line that failed to render.
struct Entry {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0};
    uint64_t lastUsed = 0;
};

}  // namespace

struct TextCache::Impl {
    Window* window = nullptr;
    const ContentFiles* content = nullptr;
    FontFiles files;
    // The font files' bytes, read once; every open size of a face reads from them.
    std::string fontBytes[2];
    bool ttf = false;
    bool fontFailed[2] = {false, false};
    // Indexed by bold, as are the other pairs here; 0 means not measured yet.
    float heightPerPoint[2] = {0.0f, 0.0f};  // font height in pixels per point of size
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::unordered_map<std::string, Entry> entries;
    uint64_t generation = 0;
    uint64_t frame = 0;
    int renders = 0;

    Log& log() const { return window->log(); }

    // A failure at any size turns the whole face off, so it is logged once and later calls return
    // at once.
    TTF_Font* font(bool bold, int points) {
        if (!ttf || fontFailed[bold]) return nullptr;
        auto [it, fresh] = fonts.try_emplace({bold, points}, nullptr);
        if (fresh) {
            const std::string& file = bold ? files.bold : files.regular;
            std::string error;
            if (fontBytes[bold].empty()) {
                if (auto bytes = content->read(file, error)) fontBytes[bold] = std::move(*bytes);
            }
            // SDL reads this memory in place without copying it, so the bytes must stay unchanged
            // until the fonts opened from them are closed.
            SDL_RWops* rw =
                fontBytes[bold].empty()
                    ? nullptr
                    : SDL_RWFromConstMem(fontBytes[bold].data(), static_cast<int>(fontBytes[bold].size()));
            // The 1 hands the stream to SDL_ttf, which closes it with the font.
            it->second = rw ? TTF_OpenFontRW(rw, 1, points) : nullptr;
            if (!it->second) {
                log().error("Font " + file + " could not be opened (" + (rw ? TTF_GetError() : error) +
                            "); text is not drawn");
                fontFailed[bold] = true;
                fonts.erase(it);
                return nullptr;
            }
        }
        return it->second;
    }

    // Point size whose font height is about `linePixels`.
    int points(float linePixels, bool bold) {
        // Measured once per face at 100 points: a probe 117 pixels high gives 1.17 per point, so a
        // 35 pixel line gets 30 points.
        if (heightPerPoint[bold] == 0.0f) {
            TTF_Font* probe = font(bold, 100);
            if (!probe) return 0;
            heightPerPoint[bold] = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
        }
        // Written as a negation so that NaN is turned away too.
        if (!(linePixels > 0.0f) || heightPerPoint[bold] <= 0.0f) return 0;
        return std::clamp(static_cast<int>(std::lround(linePixels / heightPerPoint[bold])), 1, maxPoints);
    }

    void dropTextures(bool destroy) {
        if (destroy)
            for (auto& [k, e] : entries)
                if (e.texture) SDL_DestroyTexture(e.texture);
        entries.clear();
    }

    // SDL frees a renderer's textures along with it, so the old handles are forgotten, not
    // destroyed a second time. Fonts do not depend on the renderer and stay open.
    void checkRenderer() {
        if (generation == window->rendererGeneration()) return;
        dropTextures(false);
        generation = window->rendererGeneration();
    }
};

FontFiles FontFiles::in(const std::filesystem::path& contentDir) {
    // The one place that names the files (a package may make them links to the system's copies).
    const std::filesystem::path folder = contentDir / "assets" / "fonts";
    return {(folder / "DejaVuSans.ttf").string(), (folder / "DejaVuSans-Bold.ttf").string()};
}

TextCache::TextCache(Window& window, FontFiles fonts, const ContentFiles& files)
    : impl_(std::make_unique<Impl>()) {
    impl_->window = &window;
    impl_->content = &files;
    impl_->files = std::move(fonts);
    impl_->generation = window.rendererGeneration();
    if (TTF_Init() == 0)
        impl_->ttf = true;
    else
        window.log().error(std::string("Text drawing unavailable: ") + TTF_GetError());
}

TextCache::~TextCache() {
    Impl& m = *impl_;
    // Only textures of the renderer still in place may be destroyed; older handles are already
    // dead.
    if (m.generation == m.window->rendererGeneration() && m.window->renderer()) m.dropTextures(true);
    // Fonts close before SDL_ttf shuts down, and while the bytes they read from still exist.
    for (auto& [k, f] : m.fonts) TTF_CloseFont(f);
    if (m.ttf) TTF_Quit();
}

float TextCache::lineSkip(float linePixels, bool bold) {
    const int pts = impl_->points(linePixels, bold);
    TTF_Font* f = pts > 0 ? impl_->font(bold, pts) : nullptr;
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

float TextCache::width(const std::string& text, float linePixels, bool bold) {
    const int pts = impl_->points(linePixels, bold);
    TTF_Font* f = pts > 0 && !text.empty() ? impl_->font(bold, pts) : nullptr;
    int w = 0, h = 0;
    return f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
}

TextLine TextCache::line(const std::string& text, float linePixels, bool bold) {
    Impl& m = *impl_;
    if (text.empty() || !m.window->renderer()) return {};
    // Must come before the lookup, or a texture of a lost renderer could be handed out.
    m.checkRenderer();
    const int pts = m.points(linePixels, bold);
    if (pts <= 0) return {};
    std::string key = text;
    // Keeps text and size apart: without it "A1" at 20 points and "A" at 120 would both give
    // "A120r".
    key += '\0';
    key += std::to_string(pts);
    key += bold ? 'b' : 'r';
    auto it = m.entries.find(key);
    if (it == m.entries.end()) {
        Entry e;
        TTF_Font* f = m.font(bold, pts);
        if (!f) return {};
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            e.texture = SDL_CreateTextureFromSurface(m.window->renderer(), surface);
            e.size = {surface->w, surface->h};
            SDL_FreeSurface(surface);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
        // A failure is cached too (as an empty entry), so it is reported and retried only once.
        if (!e.texture) m.log().error("Text \"" + text + "\" could not be drawn: " + SDL_GetError());
        // Counts tries, so a failed render adds one too.
        ++m.renders;
        it = m.entries.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = m.frame;
    return TextLine{it->second.texture, it->second.size};
}

void TextCache::endFrame() {
    Impl& m = *impl_;
    ++m.frame;
    // After a renderer change the sweep waits until the next drawn line has cleared the stale
    // handles.
    if (m.frame % sweepEvery != 0 || m.generation != m.window->rendererGeneration()) return;
    for (auto it = m.entries.begin(); it != m.entries.end();) {
        // A line last used in frame 10 survives the sweep at 120 (110 frames old) and goes at 150
        // (140 frames old).
        if (m.frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m.entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Failed lines count too, since they hold an entry.
int TextCache::textureCount() const {
    return static_cast<int>(impl_->entries.size());
}
int TextCache::renders() const {
    return impl_->renders;
}

}  // namespace platform
