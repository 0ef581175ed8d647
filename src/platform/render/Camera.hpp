#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// The visible part of the world for a drawable of a given size: centre, half extents, scale.
struct CameraView {
    glm::vec2 halfExtent{0.0f};  // world units from the centre to the right and top edges
    float pixelsPerUnit = 0.0f;
    glm::vec2 pixels{0.0f};  // drawable size the view was made for
};

// The world camera: orthographic, looking down -z from its object's position (its z turn turns the
// view). On narrow windows it widens so that at least minVisibleWidth stays in view.
class Camera final : public Component {
public:
    float orthographicSize = 5.0f;                 // half the visible height, world units
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};  // clear colour, RGBA 0..1
    float minVisibleWidth = 0.0f;                  // world units; 0 keeps the height fixed on any aspect

    // The view for a drawable of this many pixels; a degenerate size gives an empty view.
    CameraView view(glm::vec2 pixels) const;
    // World point -> drawable pixel (y down), z dropped.
    glm::vec2 worldToPixel(const glm::vec3& world, glm::vec2 pixels) const;
    // Drawable pixel -> world point on the camera's plane (z = 0).
    glm::vec3 pixelToWorld(glm::vec2 pixel, glm::vec2 pixels) const;

    static void fields(Fields<Camera>& f) {
        f("orthographicSize", &Camera::orthographicSize);
        f("background", &Camera::background);
        f("minVisibleWidth", &Camera::minVisibleWidth);
    }
};

}  // namespace platform
