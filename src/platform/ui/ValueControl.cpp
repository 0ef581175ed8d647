/*
 * Both setters drop infinities as well as not-a-number, then constrain the rest before storing it
 * and laying out the parts.
 */
#include "platform/ui/ValueControl.hpp"

#include <cmath>

#include "platform/ui/ValueEvent.hpp"

namespace platform {

void ValueControl::setValueWithoutNotify(float v) {
    if (!std::isfinite(v)) return;
    value = constrain(v);
    layout();
}

void ValueControl::setValue(float v) {
    if (!std::isfinite(v)) return;
    const float next = constrain(v);
    if (next == value) return;
    value = next;
    layout();
    // Fired last, so a binding sees the stored value and the updated layout.
    ValueEvent::fire(onValueChanged, value);
}

}  // namespace platform
