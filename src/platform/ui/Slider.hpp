#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/Binding.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

// A left-to-right slider. The value moves the optional fill (its right anchor) and handle (both
// its x anchors) within their parents; dragging along x sets it.
class Slider final : public Component {
public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values round to the nearest whole number (halves to even)
    bool interactable = true;
    float step = 0.1f;  // what Increase and Decrease move the value by (buttons beside the slider)
    // Called in order when the value changes. A binding to an operation taking a float that gives
    // no "arg" receives the new value; every other binding is called as written.
    std::vector<Binding> onValueChanged;
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;

    // Clamps to the range (rounding when wholeNumbers); notifies only when the value changes.
    void setValue(float v);
    // The same without calling onValueChanged.
    void setValueWithoutNotify(float v);
    // setValue(value + step) and setValue(value - step): the keyboard's and the pad's way to slide.
    void increase() { setValue(value + step); }
    void decrease() { setValue(value - step); }
    // (value - min) / (max - min), 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float n);
    // The range ordered low..high (scene data may give them swapped; that is logged once).
    float lowValue() const;
    float highValue() const;

    // The strip a drag maps onto: the handle's parent rectangle, else the slider's own.
    Rect trackRect() const;
    // Moves fill and handle to match the value (UiSystem, each frame).
    void layout();

    static void fields(Fields<Slider>& f) {
        f("value", &Slider::value)("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)(
            "wholeNumbers", &Slider::wholeNumbers)("interactable", &Slider::interactable)(
            "onValueChanged", &Slider::onValueChanged)("fill", &Slider::fill)("handle", &Slider::handle)(
            "step", &Slider::step);
        f.op("SetValue", &Slider::setValue)
            .op("Increase", &Slider::increase)
            .op("Decrease", &Slider::decrease);
    }

protected:
    void onCreate() override;

private:
    float constrain(float v) const;
};

}  // namespace platform
