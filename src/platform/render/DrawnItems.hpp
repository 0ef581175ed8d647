#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/Rect.hpp"

namespace platform {

class SceneObject;

// Where the last rendering put its texts and world pictures, in window pixels: what a layout
// check (overlaps, text size, contrast) reads.
struct DrawnItems {
    struct Text {
        const SceneObject* object = nullptr;
        float linePixels = 0.0f;  // the line height drawn, after fitting the rectangle
        Rect rect;                // the text's rectangle, axis-aligned bounds
        glm::vec4 color{1.0f};
    };
    struct Sprite {
        const SceneObject* object = nullptr;
        Rect rect;  // bounds of the drawn quad, cut to the drawable
    };
    std::vector<Text> texts;
    std::vector<Sprite> sprites;
};

}  // namespace platform
