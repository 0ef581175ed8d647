/*
 * Works out the orthographic view and converts points between world and drawable pixels. view()
 * derives one scale for both axes, and the two conversions share it, so they undo each other on
 * the camera's plane when given the same drawable size.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/SceneObject.hpp"

namespace platform {

namespace {

// World -> camera space: the camera's position and turn undone (its scale is not part of a view).
glm::mat4 viewMatrix(const Camera& camera) {
    const SceneObject& o = camera.object();
    return glm::inverse(glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation()));
}

}  // namespace

CameraView Camera::view(glm::vec2 pixels) const {
    CameraView v;
    // The negated comparisons also reject NaN, which would pass a plain "less than" test.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f) || !(orthographicSize > 0.0f) ||
        !std::isfinite(orthographicSize))
        return v;
    const float aspect = pixels.x / pixels.y;
    v.halfExtent = {orthographicSize * aspect, orthographicSize};
    // Size 5 on 400 x 800 pixels shows 5 units across; a minimum of 8 makes the half extents 4 and
    // 8, at 50 pixels per unit.
    if (minVisibleWidth > 0.0f && std::isfinite(minVisibleWidth) && 2.0f * v.halfExtent.x < minVisibleWidth)
        v.halfExtent = {minVisibleWidth * 0.5f, minVisibleWidth * 0.5f / aspect};
    v.pixelsPerUnit = pixels.y / (2.0f * v.halfExtent.y);
    v.pixels = pixels;
    return v;
}

glm::vec2 Camera::worldToPixel(const glm::vec3& world, glm::vec2 pixels) const {
    const CameraView v = view(pixels);
    const glm::vec4 p = viewMatrix(*this) * glm::vec4(world, 1.0f);
    return {pixels.x * 0.5f + p.x * v.pixelsPerUnit, pixels.y * 0.5f - p.y * v.pixelsPerUnit};
}

glm::vec3 Camera::pixelToWorld(glm::vec2 pixel, glm::vec2 pixels) const {
    const CameraView v = view(pixels);
    // An empty view has scale 0, so this avoids dividing by it.
    if (v.pixelsPerUnit <= 0.0f) return glm::vec3(0.0f);
    const glm::vec4 p{(pixel.x - pixels.x * 0.5f) / v.pixelsPerUnit,
                      (pixels.y * 0.5f - pixel.y) / v.pixelsPerUnit, 0.0f, 1.0f};
    return glm::vec3(glm::inverse(viewMatrix(*this)) * p);
}

}  // namespace platform
