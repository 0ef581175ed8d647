#pragma once
#include <SDL.h>

#include <vector>

#include "platform/render/DrawnItems.hpp"
#include "platform/render/TextFit.hpp"
#include "platform/ui/CanvasMetrics.hpp"

namespace platform {

class Button;
class GeometryBatch;
class Image;
class PictureCache;
class Scene;
class SceneObject;
class Text;
class TextCache;
struct ControlTransform;
struct DrawStats;

// The user-interface part of a rendering: each root Canvas by sortingOrder, its Images and Texts
// parent first and children in order, a focus frame round the focused button, and scroll view
// content clipped to its view.
class InterfacePass {
public:
    InterfacePass(GeometryBatch& batch, PictureCache& pictures, TextCache& texts, TextFit& fit,
                  DrawStats& stats, const CanvasMetrics& metrics)
        : batch_(batch), pictures_(pictures), texts_(texts), fit_(fit), stats_(stats), metrics_(metrics) {}

    // Notes every text laid out into `drawn`; with `textsHidden` they are laid out but not drawn,
    // so the pixels under them are their background alone.
    void record(DrawnItems* drawn, bool textsHidden) {
        drawn_ = drawn;
        textsHidden_ = textsHidden;
    }

    // Draws every active canvas of the scene; canvases lay out in the metrics' space.
    void draw(Scene& scene);

private:
    void control(SceneObject& o);
    // Fills the layout rectangle cut by the image's fill, textured or flat.
    void image(const Image& img, const ControlTransform& t);
    void text(const Text& txt, const ControlTransform& t);
    // Keyboard and pad focus shows as a frame around the button.
    void focusFrame(const ControlTransform& t);
    void applyClip();

    GeometryBatch& batch_;
    PictureCache& pictures_;
    TextCache& texts_;
    TextFit& fit_;
    DrawStats& stats_;
    CanvasMetrics metrics_;
    std::vector<SDL_Rect> clips_;  // the scroll views drawn into, innermost last
    DrawnItems* drawn_ = nullptr;
    bool textsHidden_ = false;
};

}  // namespace platform
