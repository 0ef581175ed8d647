#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Rect.hpp"

namespace platform {

// Marks a user-interface root. Everything under it with a RectTransform is a control; objects under
// it without one are containers that span their parent's rectangle. Nested canvases draw as part
// of the outermost one.
class Canvas final : public Component {
public:
    int sortingOrder = 0;  // higher draws over lower (and takes presses first)

    // Logical canvas size in canvas units; kept up to date by UiSystem (not scene-set).
    glm::vec2 size{1080.0f, 1920.0f};

    // The canvas rectangle: (0,0) to size.
    Rect rect() const { return Rect{{0.0f, 0.0f}, size}; }

    static void fields(Fields<Canvas>& f) { f("sortingOrder", &Canvas::sortingOrder); }
};

}  // namespace platform
