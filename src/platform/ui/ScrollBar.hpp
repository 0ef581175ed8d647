#pragma once
#include <string>
#include <vector>

#include "platform/data/Registry.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ValueControl.hpp"

namespace platform {

// Horizontal: value 0 = handle at the left. Vertical: value 0 = handle at the top (the canvas is y down).
enum class ScrollDirection { Horizontal, Vertical };

// "horizontal" | "vertical".
template <>
struct FieldCodec<ScrollDirection> {
    static void load(ScrollDirection& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        v = static_cast<ScrollDirection>(detail::oneOf(j, {"horizontal", "vertical"}, ctx, path));
    }
};

// A scroll bar: a handle of `size` (share of the bar) at `value` (0..1) along the bar.
// The value is 0..1.
class ScrollBar final : public ValueControl {
public:
    float size = 0.2f;  // 0..1, handle length as a share of the bar
    ScrollDirection direction = ScrollDirection::Horizontal;
    Ref<RectTransform> handle;  // optional; its anchors are set to the handle's span

    // Clamps to 0..1.
    void setSize(float s);

    // The handle's span along the bar as 0..1 fractions (start, end).
    float handleStart() const;
    float handleEnd() const { return handleStart() + clampedSize(); }
    // The handle rectangle in canvas units (layout, no scale).
    Rect handleRect() const;
    // The value that puts the handle's start at this fraction of the bar.
    float valueForHandleStart(float fraction) const;
    // Position along the bar (0..1) of a canvas point.
    float fractionAt(glm::vec2 canvasPoint) const;
    float clampedSize() const;
    // Sets the handle's anchors (UiSystem, each frame).
    void layout() override;

    static void fields(Fields<ScrollBar>& f) {
        f("value", &ScrollBar::value);
        f("size", &ScrollBar::size);
        f("direction", &ScrollBar::direction);
        f("interactable", &ScrollBar::interactable);
        f("onValueChanged", &ScrollBar::onValueChanged);
        f("handle", &ScrollBar::handle);
        f.op("SetValue", &ScrollBar::setValue);
    }

protected:
    void onCreate() override;
    // Clamps to 0..1.
    float constrain(float v) const override;
};

}  // namespace platform
