#pragma once
#include <vector>

#include "platform/data/Registry.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ValueControl.hpp"

namespace platform {

// A left-to-right slider. The value moves the optional fill (its right anchor) and handle (both
// its x anchors) within their parents; dragging along x sets it.
// The value is kept in the range, rounded when wholeNumbers.
class Slider final : public ValueControl {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values round to the nearest whole number (halves to even)
    float step = 0.1f;          // what Increase and Decrease move the value by (buttons beside the slider)
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;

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
    void layout() override;

    static void fields(Fields<Slider>& f) {
        f("value", &Slider::value);
        f("minValue", &Slider::minValue);
        f("maxValue", &Slider::maxValue);
        f("wholeNumbers", &Slider::wholeNumbers);
        f("interactable", &Slider::interactable);
        f("onValueChanged", &Slider::onValueChanged);
        f("fill", &Slider::fill);
        f("handle", &Slider::handle);
        f("step", &Slider::step);
        f.op("SetValue", &Slider::setValue);
        f.op("Increase", &Slider::increase);
        f.op("Decrease", &Slider::decrease);
    }

protected:
    void onCreate() override;
    float constrain(float v) const override;
};

}  // namespace platform
