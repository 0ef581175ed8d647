/*
 * Turns a scene into pixels: draw() renders, presents, then tells both caches that the frame is
 * over. Rendering goes through renderOnce(), which takes the first active camera, then runs the
 * world pass and the interface pass over one shared batch. With painting off it takes the same
 * path just to ask for pictures. sceneLoaded() runs such a pass early; the next render() repeats
 * it, finishes the rasters and only then paints.
 */
#include "platform/render/DrawSystem.hpp"

#include <SDL.h>

#include <chrono>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GeometryBatch.hpp"
#include "platform/render/InterfacePass.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WorldPass.hpp"
#include "platform/ui/CanvasMetrics.hpp"

namespace platform {

DrawSystem::DrawSystem(Window& window, FontFiles fonts, const ContentFiles& files)
    : window_(window),
      pictures_(std::make_unique<PictureCache>(window, files)),
      texts_(std::make_unique<TextCache>(window, std::move(fonts), files)) {
    window_.setRedrawHook([this] {
        if (engine_ && engine_->scene()) render(*engine_->scene());
    });
}

// The redraw hook captures `this`, so it must be taken off the window, which lives longer.
DrawSystem::~DrawSystem() {
    window_.setRedrawHook({});
}

void DrawSystem::sceneLoaded(Scene& scene) {
    engine_ = &scene.engine();
    firstOfScene_ = true;
    // A pass that only asks for the pictures, each rasterised on another thread as it is asked for.
    pictures_->deferRasters(true);
    pictures_->startRasters();
    renderOnce(scene, false);
    pictures_->deferRasters(false);
}

void DrawSystem::render(Scene& scene) {
    // A scene's first frame wants most of its pictures at once: the first pass only asks for them,
    // they are rasterised side by side, and the frame is drawn again with all of them.
    if (firstOfScene_) {
        const auto t0 = std::chrono::steady_clock::now();
        pictures_->deferRasters(true);
        renderOnce(scene, false);
        pictures_->deferRasters(false);
        pictures_->finishRasters();
        firstOfScene_ = false;
        const auto t1 = std::chrono::steady_clock::now();
        renderOnce(scene);
        const auto ms = [](auto d) {
            return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
        };
        window_.log().debug("A scene's first frame: " + ms(t1 - t0) + " ms for its pictures, " +
                            ms(std::chrono::steady_clock::now() - t1) + " ms to draw");
        return;
    }
    renderOnce(scene);
}

void DrawSystem::renderOnce(Scene& scene, bool paint) {
    engine_ = &scene.engine();
    stats_ = {};
    SDL_Renderer* r = window_.renderer();
    // Past this line `r` is null only in a dry pass before the window opens; dryRun() then keeps
    // flush() from drawing with it.
    if (!r && (paint || window_.opened())) return;  // an unopened window still has its pictures asked for
    const glm::vec2 pixels(window_.pixelSize());
    if (pixels.x < 1.0f || pixels.y < 1.0f) return;  // minimised

    Camera* camera = nullptr;
    for (Camera* c : scene.findAllCached<Camera>())
        if (c->isActive()) {
            camera = c;
            break;
        }
    // With no active camera the clear is black and the world is skipped, but the interface is
    // still drawn.
    const SDL_Color bg = sdlColor(camera ? camera->background : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, nullptr);
    GeometryBatch batch(r, pixels, !window_.accelerated(), window_.log(), reports_, window_.softwareTarget());
    batch.stretchFrom(*pictures_);
    if (paint)
        batch.clear(SDL_Color{bg.r, bg.g, bg.b, 255});
    else
        batch.dryRun();
    // Emptied even when not recording, and again by the painting pass, so items noted by a dry
    // pass are not kept twice.
    drawn_ = {};
    DrawnItems* drawn = recording_ ? &drawn_ : nullptr;
    WorldPass world(batch, *pictures_, stats_);
    world.record(drawn);
    // The logged flag is tested last on purpose: tested before world.draw(), it would stop the
    // world being drawn after the first error, even once the camera is valid again.
    if (camera && !world.draw(scene, *camera, pixels) && !reports_.camera) {
        reports_.camera = true;
        window_.log().error("Camera orthographicSize must be above 0; the world is not drawn");
    }
    InterfacePass ui(batch, *pictures_, *texts_, fit_, stats_, CanvasMetrics::forWindow(pixels));
    ui.record(drawn, recording_ && textsHidden_);
    ui.draw(scene);
}

void DrawSystem::draw(Scene& scene) {
    render(scene);
    window_.present();
    // The caches' frames end here and not in render(), so a screenshot's redraw does not count as
    // a frame.
    pictures_->endFrame();
    texts_->endFrame();
}

}  // namespace platform
