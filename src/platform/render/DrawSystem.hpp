#pragma once
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/DrawReports.hpp"
#include "platform/render/DrawnItems.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/render/TextFit.hpp"

namespace platform {

class Window;
class PictureCache;
class Scene;

// What the last frame drew, for tests and benchmarks.
struct DrawStats {
    int sprites = 0;       // world pictures drawn (culled ones not counted)
    int images = 0;        // user-interface images drawn
    int textLines = 0;     // lines of text drawn
    int placeholders = 0;  // magenta stand-ins for missing or broken pictures
};

// Step 7 of a frame: clears to the camera's background, draws the world (every active
// SpriteRenderer by sortingOrder, then hierarchy order, projected with its object's whole world
// transform), then each root Canvas by sortingOrder (Images and Texts parent first, children in
// order, scroll view content clipped to its view), and presents.
class DrawSystem final : public EngineSystem {
public:
    // The window must outlive this system; the system registers itself for screenshots. Text is
    // drawn with `fonts` (FontFiles::in(contentDir) for the game's own), read through `files`.
    DrawSystem(Window& window, FontFiles fonts, const ContentFiles& files = DesktopContentFiles::anywhere());
    ~DrawSystem() override;
    DrawSystem(const DrawSystem&) = delete;
    DrawSystem& operator=(const DrawSystem&) = delete;

    // Renders the scene and presents it.
    void draw(Scene& scene) override;
    // Renders the scene without presenting (screenshots redraw through this).
    void render(Scene& scene);
    // Remembers the engine, so a screenshot before the first frame can draw too.
    // Also starts rasterising the pictures the new scene shows, while its first frame runs.
    void sceneLoaded(Scene& scene) override;

    // What the last render drew.
    const DrawStats& stats() const { return stats_; }
    // From now on each render notes where its texts and sprites went (drawn()); with
    // `textsHidden` the texts are laid out but left undrawn.
    void recordDrawn(bool on, bool textsHidden = false) {
        recording_ = on;
        textsHidden_ = textsHidden;
    }
    // Where the last recorded render put things.
    const DrawnItems& drawn() const { return drawn_; }
    // The caches behind the drawing (counters for tests and benchmarks).
    PictureCache& pictures() const { return *pictures_; }
    TextCache& texts() const { return *texts_; }

private:
    // `paint`: false for a pass that only asks for the pictures, drawing nothing.
    void renderOnce(Scene& scene, bool paint = true);

    Window& window_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<TextCache> texts_;
    TextFit fit_;               // how each text goes into its rectangle, cached
    Engine* engine_ = nullptr;  // of the last drawn scene, so a screenshot can draw it again
    DrawStats stats_;
    DrawReports reports_;
    bool firstOfScene_ = true;  // the next render wants most of the scene's pictures at once
    bool recording_ = false;
    bool textsHidden_ = false;
    DrawnItems drawn_;
};

}  // namespace platform
