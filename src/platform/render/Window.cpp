#include "platform/render/Window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdlib>

#include "platform/log/Log.hpp"
#include "platform/render/WindowPlacement.hpp"

namespace platform {

namespace {

constexpr int minSide = 16;
constexpr int maxSide = 16384;

// Both limits are inclusive. The constructor replaces a size that fails this, while resize()
// refuses it.
bool usableSize(int w, int h) {
    return w >= minSide && h >= minSide && w <= maxSide && h <= maxSide;
}

// SDL_RENDER_DRIVER (the environment or a hint) names the software renderer.
bool softwareChosen() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

std::string sizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace

uint32_t FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Rows are packed without padding: in a frame 4 pixels wide, (1, 2) is pixel 2 * 4 + 1 = 9 and
    // starts at byte 27.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | uint32_t{rgb[i + 2]};
}

struct Window::Impl {
    WindowConfig config;
    Log* log = nullptr;
    bool headless = false;
    bool waiting = false;  // made with openLater, not yet opened
    bool videoInit = false;
    bool eventsInit = false;
    bool controllerInit = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // headless only
    bool accelerated = false;
    std::string rendererName = "none";
    // 0 until a first renderer exists, then one higher for each renderer made.
    uint64_t generation = 0;
    std::function<void()> redraw;

    // Reports what SDL actually gave, not what the config asked for; vsync, for example, is read
    // from the renderer's flags. If the query fails, the name and the accelerated flag keep their
    // earlier values.
    void logRenderer() {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            rendererName = info.name ? info.name : "unknown";
            accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        log->info("Renderer: " + rendererName + (accelerated ? " (accelerated" : " (software") +
                  (!headless && (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync)" : ")") + ", drawable " +
                  sizeText(w, h) + " px" + (headless ? ", offscreen" : ""));
    }

    // Replaces the offscreen surface and its renderer. The old renderer goes first because it
    // draws into the old surface. On failure the renderer stays null, which makes ready() false.
    bool makeOffscreen(int w, int h) {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        renderer = nullptr;
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target) {
            log->error("Offscreen target " + sizeText(w, h) + " could not be made: " + SDL_GetError());
            return false;
        }
        renderer = SDL_CreateSoftwareRenderer(target);
        if (!renderer) {
            log->error(std::string("Software renderer could not be made: ") + SDL_GetError());
            return false;
        }
        ++generation;
        return true;
    }

    bool openWindow() {
        // The game takes no text, only keys, so the X input method it opens needs no table of
        // compose sequences: reading the locale's (thousands of lines) was half the time the display
        // took to open. Only for the opening, and never over the player's own choice.
        const bool noCompose = !std::getenv("XCOMPOSEFILE") && ::setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
        const int video = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (noCompose) ::unsetenv("XCOMPOSEFILE");
        if (video != 0) {
            log->error(std::string("No display (") + SDL_GetError() + "); drawing offscreen instead");
            return false;
        }
        videoInit = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            controllerInit = true;
        else
            log->info(std::string("Game controllers unavailable: ") + SDL_GetError());

        // Centred by SDL, a tall window on a short screen starts with its top and bottom off it.
        SDL_Rect usable{0, 0, 0, 0};
        if (!config.fitScreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        const WindowPlacement place =
            WindowPlacement::fit({config.width, config.height}, {usable.x, usable.y}, {usable.w, usable.h});
        const bool known = usable.w > 0 && usable.h > 0;
        window =
            SDL_CreateWindow(config.title.c_str(), known ? place.position.x : int(SDL_WINDOWPOS_CENTERED),
                             known ? place.position.y : int(SDL_WINDOWPOS_CENTERED), place.size.x,
                             place.size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window && place.size != glm::ivec2(config.width, config.height)) {
            log->info("Window made " + sizeText(place.size.x, place.size.y) + " to fit the screen");
            config.width = place.size.x;
            config.height = place.size.y;
        }
        if (!window) {
            log->error(std::string("Window could not be opened (") + SDL_GetError() +
                       "); drawing offscreen instead");
            return false;
        }
        const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        // Left to itself SDL shows a software window's pixels through an OpenGL texture, which
        // without a graphics card is a second software renderer: hand them to the display as they
        // are, whoever chose the software renderer (we, or SDL_RENDER_DRIVER). The hint is read
        // when the window's surface is first made, so it is set before any renderer is.
        if (config.software || softwareChosen()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!config.software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer) {
            if (!config.software)
                log->info(std::string("No accelerated renderer (") + SDL_GetError() +
                          "); using the software one");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            log->error(std::string("No renderer at all (") + SDL_GetError() + "); drawing offscreen instead");
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        ++generation;
        return true;
    }

    void open() {
        waiting = false;
        headless = config.headless || !openWindow();
        if (headless) {
            if (window) SDL_DestroyWindow(window);
            window = nullptr;
            if (!makeOffscreen(config.width, config.height)) return;
        }
        logRenderer();
        // A software window's pixels are shared memory, handed over page by page as each is first
        // written: written once now, while the first scene's pictures are still on their threads,
        // rather than by the first frame's clear.
        if (window && !accelerated)
            if (SDL_Surface* pixels = SDL_GetWindowSurface(window)) SDL_FillRect(pixels, nullptr, 0);
    }

    // Runs in reverse of creation: the renderer before the surface or window it draws into, and
    // the subsystems last.
    ~Impl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        if (window) SDL_DestroyWindow(window);
        if (controllerInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (eventsInit) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};

Window::Window(WindowConfig config, Log& log) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.log = &log;
    if (!usableSize(config.width, config.height)) {
        log.error("Window size " + sizeText(config.width, config.height) + " is unusable; using 540x960");
        config.width = 540;
        config.height = 960;
    }
    m.config = config;

    // Phones: the back key must reach us as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The event queue works without video, so headless runs and tests can feed it too.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) m.eventsInit = true;
    IMG_Init(IMG_INIT_PNG);

    if (config.openLater && !config.headless)
        m.waiting = true;
    else
        m.open();
}

Window::~Window() = default;

void Window::open() {
    if (impl_->waiting) impl_->open();
}

bool Window::opened() const {
    return !impl_->waiting;
}

bool Window::expectsSoftware() const {
    const Impl& m = *impl_;
    if (m.renderer) return !m.accelerated;
    return m.config.headless || m.config.software || softwareChosen();
}

// Splits at the first 'x' and needs a whole number on each side, so "540x" and "540x960px" give
// nullopt. The size limits are not applied here: "1x1" parses, though usableSize() would turn it
// down.
std::optional<glm::ivec2> Window::parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const auto a = std::from_chars(text.data(), text.data() + x, w);
    const auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // from_chars stops at the first character it cannot use without calling that an error, so the
    // end pointers are compared as well.
    if (a.ec != std::errc{} || a.ptr != text.data() + x || b.ec != std::errc{} ||
        b.ptr != text.data() + text.size())
        return std::nullopt;
    return glm::ivec2{w, h};
}

bool Window::headless() const {
    return impl_->headless;
}
bool Window::ready() const {
    return impl_->renderer != nullptr;
}
bool Window::accelerated() const {
    return impl_->accelerated;
}
const std::string& Window::rendererName() const {
    return impl_->rendererName;
}
uint64_t Window::rendererGeneration() const {
    return impl_->generation;
}
SDL_Renderer* Window::renderer() const {
    return impl_->renderer;
}
SDL_Surface* Window::softwareTarget() const {
    const Impl& m = *impl_;
    // Without a renderer the accelerated flag says nothing useful, so both are checked.
    if (!m.renderer || m.accelerated) return nullptr;
    if (m.headless) return m.target;
    // The software renderer draws into the window's surface; asking for it gives that same one.
    return m.window ? SDL_GetWindowSurface(m.window) : nullptr;
}
SDL_Window* Window::sdlWindow() const {
    return impl_->window;
}
Log& Window::log() const {
    return *impl_->log;
}
// The desktop fullscreen flag is made of several bits, one shared with exclusive fullscreen, so
// the whole mask is compared instead of testing for nonzero.
bool Window::fullscreen() const {
    // Asked each time: the window manager may also take the window out of fullscreen.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                SDL_WINDOW_FULLSCREEN_DESKTOP;
}

glm::ivec2 Window::pixelSize() const {
    if (impl_->waiting) return {impl_->config.width, impl_->config.height};
    int w = 0, h = 0;
    if (!impl_->renderer || SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0) return {0, 0};
    return {w, h};
}

glm::ivec2 Window::pointSize() const {
    if (!impl_->window) return pixelSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

CanvasMetrics Window::canvasMetrics() const {
    return CanvasMetrics::forWindow(glm::vec2(pixelSize()));
}

bool Window::resize(int width, int height) {
    Impl& m = *impl_;
    if (!usableSize(width, height)) {
        m.log->error("Window size " + sizeText(width, height) + " refused (sides must be " +
                     std::to_string(minSide) + ".." + std::to_string(maxSide) + ")");
        return false;
    }
    if (m.window) {
        SDL_SetWindowSize(m.window, width, height);
        return true;
    }
    if (m.waiting) {
        m.config.width = width;
        m.config.height = height;
        return true;
    }
    if (!m.headless) return false;
    if (!m.makeOffscreen(width, height)) return false;
    m.config.width = width;
    m.config.height = height;
    return true;
}

void Window::toggleFullscreen() {
    Impl& m = *impl_;
    if (!m.window) return;
    const Uint32 flags = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m.window, flags) != 0)
        m.log->error(std::string("Fullscreen could not be switched: ") + SDL_GetError());
}

void Window::present() {
    if (impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

// Replaces any earlier hook; an empty one is allowed and readPixels() then skips the redraw.
void Window::setRedrawHook(std::function<void()> hook) {
    impl_->redraw = std::move(hook);
}

FramePixels Window::readPixels() {
    Impl& m = *impl_;
    FramePixels out;
    if (!m.renderer) {
        m.log->error("No frame to read: the renderer is missing");
        return out;
    }
    // An offscreen surface or a software window keeps its pixels after a present; a GPU back
    // buffer does not, so that frame is drawn again first.
    if (m.accelerated && m.redraw) m.redraw();
    const glm::ivec2 size = pixelSize();
    if (size.x <= 0 || size.y <= 0) {
        m.log->error("No frame to read: the drawable is empty");
        return out;
    }
    // Three bytes per pixel with no row padding, matching the pitch passed below: 540x960 takes
    // 1,555,200 bytes.
    std::vector<uint8_t> rgb(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), size.x * 3) != 0) {
        m.log->error(std::string("Reading the frame failed: ") + SDL_GetError());
        return out;
    }
    // Filled in only after a successful read, so every failure returns width 0, which
    // saveScreenshot() tests for.
    out.width = size.x;
    out.height = size.y;
    out.rgb = std::move(rgb);
    return out;
}

bool Window::saveScreenshot(const std::string& path) {
    FramePixels frame = readPixels();
    if (frame.width == 0) return false;
    // The surface borrows the memory of frame.rgb instead of copying it, so the frame must live
    // until the surface is freed; freeing it leaves the pixels to the vector.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgb.data(), frame.width, frame.height, 24,
                                                              frame.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        impl_->log->error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) impl_->log->error("Screenshot could not be written to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
