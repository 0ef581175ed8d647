#include "platform/render/PictureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/render/PictureHeader.hpp"
#include "platform/render/TexelOutline.hpp"
#include "platform/render/Window.hpp"

namespace platform {

namespace {

constexpr int maxRasterSide = 4096;
constexpr uint64_t keepFrames = 300;  // five seconds at 60 Hz
constexpr uint64_t sweepEvery = 60;
constexpr size_t maxStretched = 4;  // copies of one raster at other sizes

bool isSvg(const std::string& path) {
    // Without this check, size() - 4 would wrap round for a shorter path and substr would throw.
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// A number attribute of the root <svg> tag ("64", "64px", "0 0 64 64" for the viewBox), or none.
std::vector<float> svgNumbers(std::string_view tag, std::string_view name) {
    std::vector<float> out;
    size_t at = 0;
    for (;;) {
        at = tag.find(name, at);
        if (at == std::string_view::npos) return out;
        // White space must come before the name, so that "width" does not match inside
        // "stroke-width".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        at += name.size();
        if (starts && at + 1 < tag.size() && tag[at] == '=' && (tag[at + 1] == '"' || tag[at + 1] == '\''))
            break;
    }
    const char quote = tag[at + 1];
    const size_t end = tag.find(quote, at + 2);
    if (end == std::string_view::npos) return out;
    std::string value(tag.substr(at + 2, end - at - 2));
    for (char& c : value)
        if (c == ',') c = ' ';
    const char* p = value.c_str();
    for (;;) {
        char* next = nullptr;
        const float v = std::strtof(p, &next);
        if (next == p) break;
        out.push_back(v);
        p = next;
        if (std::strncmp(p, "px", 2) == 0) p += 2;
    }
    // Anything but plain numbers (percentages, other units): leave it to the viewBox.
    while (*p == ' ') ++p;
    // For "100%" the loop reads 100 and stops at the percent sign, so the result is emptied and
    // svgSize() falls through to the viewBox.
    if (*p != '\0') out.clear();
    return out;
}

// The picture's size in its own units, from width and height or else the viewBox; 0 when unknown.
glm::vec2 svgSize(const std::string& text) {
    const size_t open = text.find("<svg");
    const size_t close = open == std::string::npos ? std::string::npos : text.find('>', open);
    if (close == std::string::npos) return glm::vec2(0.0f);
    const std::string_view tag = std::string_view(text).substr(open, close - open);
    const auto w = svgNumbers(tag, "width"), h = svgNumbers(tag, "height");
    if (w.size() == 1 && h.size() == 1 && w[0] > 0.0f && h[0] > 0.0f) return {w[0], h[0]};
    const auto box = svgNumbers(tag, "viewBox");
    // A viewBox is min-x, min-y, width, height, so "0 0 64 32" gives 64 by 32.
    if (box.size() == 4 && box[2] > 0.0f && box[3] > 0.0f) return {box[2], box[3]};
    return glm::vec2(0.0f);
}

// What the rasteriser will not show as drawn: text, and linear gradients with unitless
// bounding-box coordinates (they come out flat). Empty when there is nothing to warn about.
std::string svgCaveats(const std::string& text) {
    std::string out;
    if (text.find("<text") != std::string::npos) out += "its <text> is not drawn (use a Text control)";
    for (size_t at = text.find("<linearGradient"); at != std::string::npos;
         at = text.find("<linearGradient", at + 1)) {
        const size_t end = text.find('>', at);
        const std::string_view tag =
            std::string_view(text).substr(at, end == std::string::npos ? text.npos : end - at);
        // In user space, unitless coordinates are ordinary lengths, so such a gradient earns no
        // warning.
        if (tag.find("userSpaceOnUse") != std::string_view::npos) continue;
        bool unitless = false;
        for (const char* name : {" x1=", " y1=", " x2=", " y2="}) {
            const size_t a = tag.find(name);
            if (a == std::string_view::npos) continue;
            // Steps over the name and its opening quote to the first character of the value.
            const size_t q = a + std::strlen(name) + 1;
            const size_t e = tag.find_first_of("\"'", q);
            if (e != std::string_view::npos && tag.substr(q, e - q).find('%') == std::string_view::npos)
                unitless = true;
        }
        if (unitless) {
            if (!out.empty()) out += "; ";
            out += "a linear gradient with unitless coordinates comes out flat (use % or userSpaceOnUse)";
            break;
        }
    }
    return out;
}

// A copy of a raster stretched to the size it is drawn at.
struct Stretched {
    glm::ivec2 size{0};
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
};

struct Raster {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0};
    uint64_t lastUsed = 0;
    SDL_Surface* pixels = nullptr;     // software renderer only: a view of `store`
    SDL_Surface* store = nullptr;      // owns the pixels, each row a cache line longer than the view's
    std::vector<Stretched> stretched;  // software renderer only, the latest used last
    // Sizes asked for lately with no copy yet, and the frame each was last asked in.
    std::array<std::pair<glm::ivec2, uint64_t>, 4> asked{};
    TexelOutline outline;  // of `pixels`

    // A turned picture is read down many of its rows at once; with a pitch of a power of two those
    // rows all fall in the same few cache sets and evict each other, so the rows are padded.
    void keepPixels(SDL_Surface* surface) {
        constexpr int pad = 64 / 4;
        const int w = surface->w, h = surface->h;
        store =
            SDL_CreateRGBSurfaceWithFormat(0, ((w + 15) / 16) * 16 + pad, h, 32, SDL_PIXELFORMAT_ARGB8888);
        pixels = store ? SDL_CreateRGBSurfaceWithFormatFrom(store->pixels, w, h, 32, store->pitch,
                                                            SDL_PIXELFORMAT_ARGB8888)
                       : nullptr;
        if (!pixels || SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                         SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0)
            freePixels();
        else
            outline = TexelOutline::of(pixels);
    }
    void freePixels() {
        SDL_FreeSurface(pixels);
        SDL_FreeSurface(store);
        pixels = store = nullptr;
    }
    void destroy() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        for (const Stretched& c : stretched) SDL_DestroyTexture(c.texture);
        stretched.clear();
        freePixels();
    }
};

struct Source {
    bool broken = false;
    bool svg = false;
    std::string bytes;                        // SVG text, kept to rasterise again at other sizes
    glm::vec2 intrinsic{0.0f};                // SVG size in its own units
    bool unchecked = false;                   // not yet seen to parse: its first rasterisation will say
    std::unordered_map<int, Raster> rasters;  // by long side (PNG: a single entry at 0)
};

// Pins this thread to the C locale while it lives: a batch may run while SDL opens the display,
// which switches the process's locale for a moment, and the SVG parser reads numbers.
class CLocale {
public:
    CLocale() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
        if (c_) old_ = uselocale(c_);
    }
    ~CLocale() {
        if (!c_) return;
        uselocale(old_);
        freelocale(c_);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

private:
    locale_t c_;
    locale_t old_ = LC_GLOBAL_LOCALE;
};

// An SVG's pixels at w x h, or null (IMG_GetError() says why). Safe on any thread.
SDL_Surface* rasterSvg(const std::string& bytes, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

}  // namespace

struct PictureCache::Impl {
    // A rasterisation left for finishRasters().
    struct Deferred {
        Source* src;  // nodes of `sources` stay where they are
        AssetPath picture;
        int side, w, h;
        SDL_Surface* surface = nullptr;
        std::string error;
        Raster kept;                     // the software renderer's copy, made beside the rasterisation
        SDL_Texture* texture = nullptr;  // made while `kept` is still being made
    };
    // Deferred rasterisations on threads of their own. Pictures join while it runs, and a thread
    // is added for each while there are fewer than pictures; each takes the next picture until the
    // batch is closed and none is left. Whoever finishes the batch works too, and takes each
    // picture as soon as it is done (making textures while the big ones are still rasterised), and
    // for the software renderer even before its copy of the pixels is made.
    struct Batch {
        std::deque<Deferred> items;  // grows while the threads run; its elements stay where they are
        std::mutex mutex;
        std::condition_variable changed;
        size_t taken = 0;                // items handed out
        std::vector<size_t> done;        // rasterised on a thread, not yet taken by finish()
        std::vector<size_t> rasterised;  // rasterised, their software copy still being made
        bool closed = false;
        std::vector<std::thread> threads;
        size_t maxThreads = std::min(std::max(1u, std::thread::hardware_concurrency()), 8u);
        bool software = false;

        static void raster(Deferred& d) {
            d.surface = rasterSvg(d.src->bytes, d.w, d.h);
            if (!d.surface) d.error = IMG_GetError();
        }
        void rasterise(Deferred& d) const {
            raster(d);
            if (d.surface && software) d.kept.keepPixels(d.surface);
        }
        void work() {
            const CLocale c;
            std::unique_lock lock(mutex);
            for (;;) {
                if (taken < items.size()) {
                    const size_t i = taken++;
                    Deferred& d = items[i];
                    lock.unlock();
                    raster(d);
                    if (d.surface && software) {
                        lock.lock();
                        rasterised.push_back(i);
                        changed.notify_all();
                        lock.unlock();
                        d.kept.keepPixels(d.surface);
                    }
                    lock.lock();
                    done.push_back(i);
                    changed.notify_all();
                } else if (closed) {
                    return;
                } else {
                    changed.wait(lock);
                }
            }
        }
        void add(Deferred d) {
            {
                const std::lock_guard lock(mutex);
                items.push_back(std::move(d));
            }
            changed.notify_one();
            if (threads.size() >= maxThreads || threads.size() >= items.size()) return;
            try {
                threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // No more threads to be had: the ones there are (or the finisher alone) do the rest.
                maxThreads = threads.size();
            }
        }
        // Closes the batch and waits for all of it; `use` gets each picture, on this thread, and
        // `early` those whose pixels are still being kept (their surface may only be read).
        template <class Use, class Early>
        void finish(Use&& use, Early&& early) {
            std::unique_lock lock(mutex);
            closed = true;
            changed.notify_all();
            for (size_t used = 0; used < items.size();) {
                if (!done.empty() || !rasterised.empty()) {
                    std::vector<size_t> first, ready;
                    first.swap(rasterised);
                    ready.swap(done);
                    lock.unlock();
                    for (const size_t i : first) early(items[i]);
                    for (const size_t i : ready) use(items[i]);
                    used += ready.size();
                    lock.lock();
                } else if (taken < items.size()) {
                    Deferred& d = items[taken++];
                    lock.unlock();
                    rasterise(d);
                    use(d);
                    ++used;
                    lock.lock();
                } else {
                    changed.wait(lock);
                }
            }
            lock.unlock();
            for (auto& t : threads) t.join();
            threads.clear();
        }
    };

    Window* window = nullptr;
    const ContentFiles* files = nullptr;
    bool deferring = false;
    std::vector<Deferred> deferred;
    std::unique_ptr<Batch> early;  // started before the frame that wants them; deferred ones join it
    uint64_t generation = 0;
    uint64_t frame = 0;
    int rasterisations = 0;
    int maxSide = maxRasterSide;
    bool keepPixels = false;  // the renderer is software: sprites may be drawn from the pixels
    bool stretchedOn = true;
    std::unordered_map<std::string, Source> sources;
    std::unordered_map<SDL_Texture*, Raster*> byTexture;  // rasters stay where they are in their map

    Log& log() const { return window->log(); }

    void dropAll(bool destroy) {
        byTexture.clear();
        for (auto& [key, src] : sources) {
            if (destroy)
                for (auto& [side, r] : src.rasters) r.destroy();
            else
                for (auto& [side, r] : src.rasters) {
                    r.freePixels();
                    r.stretched.clear();  // their textures died with the renderer
                }
            src.rasters.clear();
        }
    }

    // The renderer was remade: its textures died with it.
    void checkRenderer() {
        if (generation == window->rendererGeneration()) return;
        dropAll(false);
        generation = window->rendererGeneration();
        // Starts again from the cap, because the new renderer may allow larger textures than the
        // last. A renderer that reports no limit (0) leaves the cap as it is.
        maxSide = maxRasterSide;
        SDL_RendererInfo info{};
        if (window->renderer() && SDL_GetRendererInfo(window->renderer(), &info) == 0 &&
            info.max_texture_width > 0)
            maxSide = std::min({maxSide, info.max_texture_width, info.max_texture_height});
        keepPixels = window->renderer() && !window->accelerated();
    }

    // Makes the surface a texture (and, for the software renderer, keeps its pixels); frees it.
    // `kept`: the pixels already kept for the software renderer (made on a worker), and the
    // texture when it is made already, or none.
    Raster upload(SDL_Surface* surface, const std::string& name, Source& src, Raster kept = {}) {
        Raster r = kept;
        r.size = {surface->w, surface->h};
        r.lastUsed = frame;
        if (!r.texture) r.texture = SDL_CreateTextureFromSurface(window->renderer(), surface);
        if (r.texture && keepPixels && !r.pixels) r.keepPixels(surface);
        if (!r.texture) r.freePixels();
        SDL_FreeSurface(surface);
        if (!r.texture) {
            log().error("Picture " + name + " could not be made a texture: " + SDL_GetError());
            src.broken = true;
            return r;
        }
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
        ++rasterisations;
        return r;
    }

    // `deferred`: the picture's first rasterisation goes to another thread, which can see for itself
    // whether the file parses (no trial here, when the file gives its size).
    void load(const AssetPath& picture, const std::string& file, Source& src, bool deferred) {
        const std::string& name = picture.path.empty() ? file : picture.path;
        std::string error;
        auto bytes = files->read(file, error);
        if (!bytes) {
            log().error("Picture " + name + " is missing (" + error + "); drawing a placeholder");
            src.broken = true;
            return;
        }
        src.bytes = std::move(*bytes);
        src.svg = isSvg(file);
        // The rasteriser draws whatever it parsed of a file cut short; we would rather say so.
        if (src.svg && src.bytes.find("</svg>") == std::string::npos) {
            log().error("Picture " + name +
                        " is broken (no closing </svg>, the file may be cut short); drawing a placeholder");
            src.broken = true;
            src.bytes.clear();
            return;
        }
        if (!src.svg) {
            if (const std::string problem = PictureHeader::pngProblem(src.bytes); !problem.empty()) {
                log().error("Picture " + name + " is refused (" + problem + "); drawing a placeholder");
                src.broken = true;
                src.bytes.clear();
                return;
            }
        }
        // An SVG's own size can be large; a small trial rasterisation is enough to see it parses.
        const glm::vec2 own = src.svg ? svgSize(src.bytes) : glm::vec2(0.0f);
        if (deferred && own.x > 0.0f) {
            src.intrinsic = own;
            src.unchecked = true;
            if (const std::string caveats = svgCaveats(src.bytes); !caveats.empty())
                log().info("Picture " + name + ": " + caveats);
            return;
        }
        const float trial = own.x > 0.0f ? 16.0f / std::max(own.x, own.y) : 0.0f;
        SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
        SDL_Surface* surface = nullptr;
        if (rw && src.svg)
            surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::ceil(own.x * trial))),
                                          std::max(1, static_cast<int>(std::ceil(own.y * trial))));
        else if (rw)
            surface = IMG_Load_RW(rw, 0);
        if (own.x <= 0.0f && src.svg && surface) {
            // No size in the tag: take what the rasteriser made of it at its own size.
            SDL_FreeSurface(surface);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
        }
        if (rw) SDL_RWclose(rw);
        if (!surface || surface->w <= 0 || surface->h <= 0) {
            log().error("Picture " + name + " is broken (" + (surface ? "empty" : IMG_GetError()) +
                        "); drawing a placeholder");
            if (surface) SDL_FreeSurface(surface);
            src.broken = true;
            src.bytes.clear();
            return;
        }
        src.intrinsic =
            own.x > 0.0f ? own : glm::vec2(static_cast<float>(surface->w), static_cast<float>(surface->h));
        if (src.svg) {
            if (const std::string caveats = svgCaveats(src.bytes); !caveats.empty())
                log().info("Picture " + name + ": " + caveats);
            SDL_FreeSurface(surface);
            return;
        }
        src.bytes.clear();
        if (const Raster r = upload(surface, name, src); r.texture)
            byTexture[r.texture] = &(src.rasters[0] = r);
    }

    static glm::ivec2 rasterSize(const Source& src, int longSide) {
        const float longIntrinsic = std::max(src.intrinsic.x, src.intrinsic.y);
        const float k = static_cast<float>(longSide) / longIntrinsic;
        return {std::max(1, static_cast<int>(std::lround(src.intrinsic.x * k))),
                std::max(1, static_cast<int>(std::lround(src.intrinsic.y * k)))};
    }

    Raster* rasterise(const AssetPath& picture, Source& src, int longSide) {
        const glm::ivec2 size = rasterSize(src, longSide);
        SDL_Surface* surface = rasterSvg(src.bytes, size.x, size.y);
        return keep(picture, src, longSide, size, surface, surface ? "" : IMG_GetError());
    }

    // Makes a rasterised surface the texture of `side` (taking the surface), or logs why not.
    Raster* keep(const AssetPath& picture, Source& src, int side, glm::ivec2 size, SDL_Surface* surface,
                 const std::string& error, Raster kept = {}) {
        if (!surface) {
            kept.destroy();
            // A file not yet seen to parse is broken, as a trial would have said (once, whatever
            // sizes were asked for).
            if (src.unchecked && !src.broken)
                log().error("Picture " + picture.path + " is broken (" + error + "); drawing a placeholder");
            else if (!src.unchecked)
                log().error("Picture " + picture.path + " could not be rasterised at " +
                            std::to_string(size.x) + "x" + std::to_string(size.y) + ": " + error);
            src.broken = true;
            return nullptr;
        }
        src.unchecked = false;
        if (auto there = src.rasters.find(side); there != src.rasters.end()) {
            // Made meanwhile (drawn before the deferred ones were finished).
            SDL_FreeSurface(surface);
            kept.destroy();
            return &there->second;
        }
        // Asked for before the window opened, whose renderer turned out otherwise.
        if (side > maxSide) {
            SDL_FreeSurface(surface);
            kept.destroy();
            return nullptr;
        }
        if (!keepPixels) kept.freePixels();
        const Raster r = upload(surface, picture.path, src, kept);
        if (!r.texture) return nullptr;
        Raster* made = &(src.rasters[side] = r);
        byTexture[made->texture] = made;
        return made;
    }

    void deferRaster(const AssetPath& picture, Source& src, int side) {
        for (const Deferred& d : deferred)
            if (d.src == &src && d.side == side) return;
        if (early)
            for (const Deferred& d : early->items)
                if (d.src == &src && d.side == side) return;
        const glm::ivec2 size = rasterSize(src, side);
        Deferred d{&src, picture, side, size.x, size.y};
        if (early)
            early->add(std::move(d));
        else
            deferred.push_back(std::move(d));
    }

    // The raster stretched as the software renderer stretches a texture it draws scaled (smoothly,
    // into a scratch surface of the texture's layout that is then blended at 1:1), in the texture's
    // own layout, so that what the copy shows is what the scaled draw showed. Null when it cannot.
    SDL_Texture* stretch(const Raster& r, glm::ivec2 size) {
        Uint32 format = 0;
        if (SDL_QueryTexture(r.texture, &format, nullptr, nullptr, nullptr) != 0 ||
            SDL_BYTESPERPIXEL(format) != 4)
            return nullptr;
        // Smoothing treats the four channels alike, so the kept ARGB pixels stretch to the same bytes.
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* made = nullptr;
        std::vector<uint32_t> texels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
        if (argb && SDL_SoftStretchLinear(r.pixels, nullptr, argb, nullptr) == 0 &&
            SDL_ConvertPixels(size.x, size.y, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch, format,
                              texels.data(), size.x * 4) == 0)
            made = SDL_CreateTexture(window->renderer(), format, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        if (made && SDL_UpdateTexture(made, nullptr, texels.data(), size.x * 4) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
        if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(argb);
        return made;
    }

    // A batch that has started on the pictures deferred so far.
    std::unique_ptr<Batch> batchOfDeferred() {
        auto b = std::make_unique<Batch>();
        b->software = window->renderer() ? keepPixels : window->expectsSoftware();
        for (Deferred& d : deferred) b->add(std::move(d));
        deferred.clear();
        return b;
    }
    void finish(Batch& b) {
        b.finish(
            [this](Deferred& d) {
                d.kept.texture = d.texture;
                keep(d.picture, *d.src, d.side, {d.w, d.h}, d.surface, d.error, d.kept);
            },
            [this](Deferred& d) { d.texture = SDL_CreateTextureFromSurface(window->renderer(), d.surface); });
    }
};

PictureCache::PictureCache(Window& window, const ContentFiles& files) : impl_(std::make_unique<Impl>()) {
    impl_->window = &window;
    impl_->files = &files;
    impl_->generation = window.rendererGeneration() + 1;  // forces the first check
}

PictureCache::~PictureCache() {
    if (impl_->early) {
        impl_->early->finish(
            [](Impl::Deferred& d) {
                SDL_FreeSurface(d.surface);
                d.kept.freePixels();
            },
            [](Impl::Deferred&) {});
    }
    impl_->dropAll(impl_->generation == impl_->window->rendererGeneration() && impl_->window->renderer());
}

int PictureCache::bucket(float pixels) {
    // Written as a negation so that NaN also gives 16 instead of looping on comparisons that fail.
    if (!(pixels > 16.0f)) return 16;
    if (pixels >= static_cast<float>(maxRasterSide)) return maxRasterSide;
    int step = 16;
    for (;;) {
        if (pixels <= static_cast<float>(step)) return step;
        // Tries the power of two, then one and a half times it: 40 passes 16, 24 and 32 and
        // returns 48.
        const int half = step + step / 2;
        if (pixels <= static_cast<float>(half)) return half;
        step *= 2;
    }
}

PictureTexture PictureCache::get(const AssetPath& picture, glm::vec2 drawnPixels) {
    Impl& m = *impl_;
    const std::string& file = picture.resolved.empty() ? picture.path : picture.resolved;
    // Before the window opens, SVGs can be asked for (and rasterised) but nothing drawn; a PNG
    // becomes a texture as it is read, so it waits for the renderer.
    if (!m.window->renderer() && (!m.deferring || m.window->opened() || !isSvg(file))) return {};
    m.checkRenderer();
    auto [it, fresh] = m.sources.try_emplace(file);
    Source& src = it->second;
    if (fresh) m.load(picture, file, src, m.deferring);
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
        if (found == src.rasters.end() && m.deferring) {
            m.deferRaster(picture, src, side);
            return {};
        }
        r = found != src.rasters.end() ? &found->second : m.rasterise(picture, src, side);
        if (!r) return PictureTexture{nullptr, {0, 0}, true};
    }
    r->lastUsed = m.frame;
    return PictureTexture{r->texture, r->size, false, r->pixels, r->pixels ? &r->outline : nullptr};
}

SDL_Texture* PictureCache::stretched(SDL_Texture* texture, glm::ivec2 size) {
    Impl& m = *impl_;
    const auto found = m.byTexture.find(texture);
    if (!m.stretchedOn || found == m.byTexture.end() || !found->second->pixels) return nullptr;
    Raster& r = *found->second;
    if (size == r.size || size.x <= 0 || size.y <= 0 || size.x > m.maxSide || size.y > m.maxSide)
        return nullptr;
    for (auto c = r.stretched.begin(); c != r.stretched.end(); ++c)
        if (c->size == size) {
            c->lastUsed = m.frame;
            std::rotate(c, c + 1, r.stretched.end());
            return r.stretched.back().texture;
        }
    // A copy pays once its size holds into a second frame: a picture changing size each frame is
    // left to the renderer, as it was.
    auto* oldest = &r.asked[0];
    bool held = false, seen = false;
    for (auto& a : r.asked) {
        if (a.first == size) {
            held = a.second + 1 >= m.frame;
            a.second = m.frame;
            seen = true;
            break;
        }
        if (a.second < oldest->second) oldest = &a;
    }
    if (!seen) *oldest = {size, m.frame};
    if (!held) return nullptr;
    if (r.stretched.size() >= maxStretched) {
        SDL_DestroyTexture(r.stretched.front().texture);
        r.stretched.erase(r.stretched.begin());
    }
    SDL_Texture* made = m.stretch(r, size);
    if (made) r.stretched.push_back({size, made, m.frame});
    return made;
}

void PictureCache::deferRasters(bool on) {
    impl_->deferring = on;
}

void PictureCache::startRasters() {
    Impl& m = *impl_;
    if (!m.early) m.early = m.batchOfDeferred();
}

bool PictureCache::finishRasters() {
    Impl& m = *impl_;
    const bool any = (m.early && !m.early->items.empty()) || !m.deferred.empty();
    if (!m.early && !m.deferred.empty()) m.early = m.batchOfDeferred();
    if (m.early) {
        m.finish(*m.early);
        m.early.reset();
    }
    return any;
}

void PictureCache::endFrame() {
    Impl& m = *impl_;
    ++m.frame;
    if (m.frame % sweepEvery != 0 || m.generation != m.window->rendererGeneration()) return;
    for (auto& [key, src] : m.sources) {
        for (auto& [side, r] : src.rasters)
            std::erase_if(r.stretched, [&m](const Stretched& c) {
                if (m.frame - c.lastUsed <= keepFrames) return false;
                SDL_DestroyTexture(c.texture);
                return true;
            });
        if (!src.svg) continue;  // a PNG is read once; its file text is not kept
        for (auto r = src.rasters.begin(); r != src.rasters.end();) {
            if (m.frame - r->second.lastUsed > keepFrames) {
                m.byTexture.erase(r->second.texture);
                r->second.destroy();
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

void PictureCache::keepStretched(bool on) {
    impl_->stretchedOn = on;
}

int PictureCache::stretchedCopies() const {
    int n = 0;
    for (const auto& [key, src] : impl_->sources)
        for (const auto& [side, r] : src.rasters) n += static_cast<int>(r.stretched.size());
    return n;
}

// A running total of textures made, PNGs included; dropping a raster does not lower it.
int PictureCache::rasterisations() const {
    return impl_->rasterisations;
}

}  // namespace platform
