#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Rect.hpp"

namespace platform {

class Canvas;

// The rectangle of a control, relative to its parent's rectangle (canvas units, y down).
// Anchors pick two points of the parent rectangle ((0,0) its top-left, (1,1) its bottom-right);
// the control's size is their distance plus sizeDelta; its pivot sits at the anchors' pivot-weighted
// point plus anchoredPosition. The parent rectangle is the nearest ancestor's RectTransform, or the
// canvas when there is none; with no canvas at all, the 1080 x 1920 reference canvas.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};       // 0..1 within the own rectangle
    glm::vec2 anchoredPosition{0.0f};  // canvas units, +y down
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Layout rectangle in canvas units, through the parent chain. Ignores scale and rotation.
    // An object that also carries a Canvas is the canvas rectangle itself.
    Rect rect() const;
    // The rectangle as drawn: rect() scaled about each pivot by localScale (x, y) of this object and
    // of every RectTransform ancestor. Rotation is left to drawing. Used for hit testing.
    Rect drawnRect() const;
    // The rectangle this one is laid out in.
    Rect parentRect() const;
    // The pivot point in canvas units (layout, no scale).
    glm::vec2 pivotPoint() const;
    // The canvas this control belongs to (outermost), or nullptr.
    Canvas* canvas() const;

    static void fields(Fields<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin);
        f("anchorMax", &RectTransform::anchorMax);
        f("pivot", &RectTransform::pivot);
        f("anchoredPosition", &RectTransform::anchoredPosition);
        f("sizeDelta", &RectTransform::sizeDelta);
    }
};

}  // namespace platform
