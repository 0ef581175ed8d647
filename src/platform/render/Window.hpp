#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/CanvasMetrics.hpp"

// Opaque to everything outside render/; only this folder's .cpp files look inside.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

class Log;

// How the window (or the headless target) is made.
struct WindowConfig {
    int width = 540;  // window size in screen points (headless: pixels); a high-DPI drawable has more pixels
    int height = 960;
    bool headless = false;  // no window: an offscreen surface drawn by the software renderer
    bool vsync = true;
    bool software = false;  // skip the accelerated renderer
    bool fitScreen =
        false;  // bring the size down to fit the screen and place it wholly on it (WindowPlacement)
    std::string title = "Orbit Hop";
    // Made unopened: open() opens it, and what needs no display (the first scene, its pictures)
    // can be got ready before then. Until then pixelSize() is the size asked for.
    bool openLater = false;
};

// Pixels read back from the last frame: RGB, 3 bytes per pixel, rows top to bottom.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // The pixel at (x, y) as 0xRRGGBB; 0 outside.
    uint32_t at(int x, int y) const;
};

// The game's window and its renderer: resizable and high-DPI aware, vsync, the accelerated renderer
// with the software one as fallback. Headless (or when no display can be opened) it draws into an
// offscreen surface with the software renderer, through the same drawing code.
class Window {
public:
    // Never throws; a failure to open a display falls back to the offscreen target with one log line.
    Window(WindowConfig config, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window made with openLater (with the same fallbacks as the constructor); once only.
    void open();
    // True once the window is open (or its offscreen fallback made): always, unless openLater.
    bool opened() const;
    // Whether drawing is in software: the renderer's kind once open, before that the guess from
    // the configuration and SDL_RENDER_DRIVER (a failed accelerated renderer can still fall back).
    bool expectsSoftware() const;

    // "540x960" -> {540, 960}; nullopt for anything else (the caller logs).
    static std::optional<glm::ivec2> parseSize(std::string_view text);

    // True without a window: drawing goes to the offscreen surface.
    bool headless() const;
    // False only when not even the offscreen target could be made; drawing is then skipped.
    bool ready() const;
    // True for a GPU renderer; false for the software one (always so headless).
    bool accelerated() const;
    // The renderer's name as SDL reports it ("opengl", "software", ...).
    const std::string& rendererName() const;

    // Drawable size in pixels (what the renderer draws into); before open(), the size asked for.
    glm::ivec2 pixelSize() const;
    // Window size in screen points (mouse coordinates); equals pixelSize() headless.
    glm::ivec2 pointSize() const;
    // How the user-interface canvas sits in the drawable.
    CanvasMetrics canvasMetrics() const;

    // Sets the size in points (headless: pixels). Sizes outside 16..16384 are refused with a log line.
    bool resize(int width, int height);
    // Desktop fullscreen on / off; nothing headless.
    void toggleFullscreen();
    // As the window is now (the window manager may change it too).
    bool fullscreen() const;

    // Shows the frame drawn since the last present.
    void present();
    // Redraws the last frame without presenting; the drawing system sets it so screenshots work
    // on renderers whose back buffer is undefined after a present.
    void setRedrawHook(std::function<void()> hook);
    // Reads the last frame; empty (width 0) on failure, with a log line.
    FramePixels readPixels();
    // Writes the last frame as a PNG of pixelSize(); false, with a log line, on failure.
    bool saveScreenshot(const std::string& path);

    // Changes whenever the renderer is remade (its textures are then gone).
    uint64_t rendererGeneration() const;
    // For the drawing code of this folder; nullptr when not ready().
    SDL_Renderer* renderer() const;
    // The pixels the software renderer draws into (the offscreen surface or the window's), so
    // drawing code can write to them directly after SDL_RenderFlush; nullptr for a GPU renderer.
    SDL_Surface* softwareTarget() const;
    // nullptr headless.
    SDL_Window* sdlWindow() const;
    // Where the drawing code reports missing pictures and failures.
    Log& log() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
