#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/data/Binding.hpp"

namespace platform {

// What a Slider and a ScrollBar share: a value kept in the control's own range, an interactable
// flag, and the bindings called when the value changes.
class ValueControl : public Component {
public:
    float value = 0.0f;
    bool interactable = true;
    // Called in order when the value changes. A binding to an operation taking a float that gives
    // no "arg" receives the new value; every other binding is called as written.
    std::vector<Binding> onValueChanged;

    // Keeps `v` in range; notifies only when the value changes. Not-a-number is ignored.
    void setValue(float v);
    // The same without calling onValueChanged.
    void setValueWithoutNotify(float v);
    // Puts the control's parts where the value says (UiSystem, each frame).
    virtual void layout() = 0;

protected:
    // The nearest value the control can hold.
    virtual float constrain(float v) const = 0;
};

}  // namespace platform
