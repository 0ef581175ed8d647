#pragma once
#include <glm/vec2.hpp>

#include "platform/render/DrawnItems.hpp"

namespace platform {

class Camera;
class GeometryBatch;
class PictureCache;
class Scene;
struct DrawStats;

// The world part of a rendering: every active SpriteRenderer by sortingOrder, then hierarchy order,
// projected with its object's whole world transform through the camera, moving bodies drawn
// between their last two physics steps.
class WorldPass {
public:
    WorldPass(GeometryBatch& batch, PictureCache& pictures, DrawStats& stats)
        : batch_(batch), pictures_(pictures), stats_(stats) {}

    // Draws the scene's sprites onto a drawable `pixels` in size. False, drawing nothing, when the
    // camera shows no world (its orthographic size is not above 0).
    bool draw(Scene& scene, const Camera& camera, glm::vec2 pixels);
    // Notes the bounds of every sprite drawn into `drawn` (null: none).
    void record(DrawnItems* drawn) { drawn_ = drawn; }

private:
    GeometryBatch& batch_;
    PictureCache& pictures_;
    DrawStats& stats_;
    DrawnItems* drawn_ = nullptr;
};

}  // namespace platform
