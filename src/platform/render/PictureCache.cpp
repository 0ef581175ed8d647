#include "platform/render/PictureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/log/Log.hpp"
#include "platform/render/Window.hpp"

namespace platform {

namespace {

constexpr int maxRasterSide = 4096;
constexpr uint64_t keepFrames = 300;  // five seconds at 60 Hz
constexpr uint64_t sweepEvery = 60;

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

struct Raster {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0};
    uint64_t lastUsed = 0;
};

struct Source {
    bool broken = false;
    bool svg = false;
    std::string bytes;        // SVG text, kept to rasterise again at other sizes
    glm::vec2 intrinsic{0.0f};  // SVG size in its own units
    std::unordered_map<int, Raster> rasters;  // by long side (PNG: a single entry at 0)
};

}  // namespace

struct PictureCache::Impl {
    Window* window = nullptr;
    uint64_t generation = 0;
    uint64_t frame = 0;
    int rasterisations = 0;
    int maxSide = maxRasterSide;
    std::unordered_map<std::string, Source> sources;

    Log& log() const { return window->log(); }

    void dropAll(bool destroy) {
        for (auto& [key, src] : sources) {
            if (destroy)
                for (auto& [side, r] : src.rasters) SDL_DestroyTexture(r.texture);
            src.rasters.clear();
        }
    }

    // The renderer was remade: its textures died with it.
    void checkRenderer() {
        if (generation == window->rendererGeneration()) return;
        dropAll(false);
        generation = window->rendererGeneration();
        maxSide = maxRasterSide;
        SDL_RendererInfo info{};
        if (window->renderer() && SDL_GetRendererInfo(window->renderer(), &info) == 0 && info.max_texture_width > 0)
            maxSide = std::min({maxSide, info.max_texture_width, info.max_texture_height});
    }

    SDL_Texture* upload(SDL_Surface* surface, const std::string& name, Source& src) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(window->renderer(), surface);
        SDL_FreeSurface(surface);
        if (!t) {
            log().error("Picture " + name + " could not be made a texture: " + SDL_GetError());
            src.broken = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        ++rasterisations;
        return t;
    }

    void load(const AssetPath& picture, const std::string& file, Source& src) {
        const std::string& name = picture.path.empty() ? file : picture.path;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            log().error("Picture " + name + " is missing (" + file + "); drawing a placeholder");
            src.broken = true;
            return;
        }
        src.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        src.svg = isSvg(file);
        // The rasteriser draws whatever it parsed of a file cut short; we would rather say so.
        if (src.svg && src.bytes.find("</svg>") == std::string::npos) {
            log().error("Picture " + name + " is broken (no closing </svg>, the file may be cut short); drawing a placeholder");
            src.broken = true;
            src.bytes.clear();
            return;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
        SDL_Surface* surface = nullptr;
        if (rw) surface = src.svg ? IMG_LoadSizedSVG_RW(rw, 0, 0) : IMG_Load_RW(rw, 0);
        if (rw) SDL_RWclose(rw);
        if (!surface || surface->w <= 0 || surface->h <= 0) {
            log().error("Picture " + name + " is broken (" + (surface ? "empty" : IMG_GetError()) +
                        "); drawing a placeholder");
            if (surface) SDL_FreeSurface(surface);
            src.broken = true;
            src.bytes.clear();
            return;
        }
        src.intrinsic = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        if (src.svg) {
            SDL_FreeSurface(surface);
            return;
        }
        src.bytes.clear();
        const glm::ivec2 size{surface->w, surface->h};
        if (SDL_Texture* t = upload(surface, name, src)) src.rasters[0] = Raster{t, size, frame};
    }

    Raster* rasterise(const AssetPath& picture, Source& src, int longSide) {
        const float longIntrinsic = std::max(src.intrinsic.x, src.intrinsic.y);
        const float k = static_cast<float>(longSide) / longIntrinsic;
        const int w = std::max(1, static_cast<int>(std::lround(src.intrinsic.x * k)));
        const int h = std::max(1, static_cast<int>(std::lround(src.intrinsic.y * k)));
        SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
        SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) {
            log().error("Picture " + picture.path + " could not be rasterised at " + std::to_string(w) + "x" +
                        std::to_string(h) + ": " + IMG_GetError());
            src.broken = true;
            return nullptr;
        }
        const glm::ivec2 size{surface->w, surface->h};
        SDL_Texture* t = upload(surface, picture.path, src);
        if (!t) return nullptr;
        return &(src.rasters[longSide] = Raster{t, size, frame});
    }
};

PictureCache::PictureCache(Window& window) : impl_(std::make_unique<Impl>()) {
    impl_->window = &window;
    impl_->generation = window.rendererGeneration() + 1;  // forces the first check
}

PictureCache::~PictureCache() {
    if (impl_->generation == impl_->window->rendererGeneration() && impl_->window->renderer()) impl_->dropAll(true);
}

int PictureCache::bucket(float pixels) {
    if (!(pixels > 16.0f)) return 16;
    if (pixels >= static_cast<float>(maxRasterSide)) return maxRasterSide;
    int step = 16;
    for (;;) {
        if (pixels <= static_cast<float>(step)) return step;
        const int half = step + step / 2;
        if (pixels <= static_cast<float>(half)) return half;
        step *= 2;
    }
}

PictureTexture PictureCache::get(const AssetPath& picture, glm::vec2 drawnPixels) {
    Impl& m = *impl_;
    if (!m.window->renderer()) return {};
    m.checkRenderer();
    const std::string& file = picture.resolved.empty() ? picture.path : picture.resolved;
    auto [it, fresh] = m.sources.try_emplace(file);
    Source& src = it->second;
    if (fresh) m.load(picture, file, src);
    if (src.broken) return PictureTexture{nullptr, {0, 0}, true};

    Raster* r = nullptr;
    if (!src.svg) {
        auto found = src.rasters.find(0);
        if (found == src.rasters.end()) {
            // The renderer was remade since the file was read.
            m.sources.erase(it);
            return get(picture, drawnPixels);
        }
        r = &found->second;
    } else {
        // Enough pixels for the drawn size on both axes, whatever the stretch.
        const float k = std::max(drawnPixels.x / src.intrinsic.x, drawnPixels.y / src.intrinsic.y);
        const float wanted = std::isfinite(k) ? k * std::max(src.intrinsic.x, src.intrinsic.y) : 16.0f;
        const int side = std::min(bucket(wanted), m.maxSide);
        auto found = src.rasters.find(side);
        r = found != src.rasters.end() ? &found->second : m.rasterise(picture, src, side);
        if (!r) return PictureTexture{nullptr, {0, 0}, true};
    }
    r->lastUsed = m.frame;
    return PictureTexture{r->texture, r->size, false};
}

void PictureCache::endFrame() {
    Impl& m = *impl_;
    ++m.frame;
    if (m.frame % sweepEvery != 0 || m.generation != m.window->rendererGeneration()) return;
    for (auto& [key, src] : m.sources) {
        if (!src.svg) continue;  // a PNG is read once; its file text is not kept
        for (auto r = src.rasters.begin(); r != src.rasters.end();) {
            if (m.frame - r->second.lastUsed > keepFrames) {
                SDL_DestroyTexture(r->second.texture);
                r = src.rasters.erase(r);
            } else {
                ++r;
            }
        }
    }
}

int PictureCache::textureCount() const {
    int n = 0;
    for (const auto& [key, src] : impl_->sources) n += static_cast<int>(src.rasters.size());
    return n;
}

int PictureCache::rasterisations() const { return impl_->rasterisations; }

}  // namespace platform
