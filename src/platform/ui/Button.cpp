#include "platform/ui/Button.hpp"

#include <variant>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace platform {

namespace {
void callAll(const std::vector<Binding>& bindings) {
    // A handler may hide the button or change its bindings; work on a copy.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls) {
        // An operation that needs an argument the binding does not give would throw; skip it.
        if (b.op && b.op->argKind != 0 && std::holds_alternative<std::monostate>(b.arg)) continue;
        b.call();
    }
}
}  // namespace

void Button::click() {
    if (!clickable()) return;
    callAll(onClick);
}

void Button::refuse() {
    if (refuses()) callAll(onRefused);
}

void Button::applyLook() {
    if (!image_) image_.reset(object().get<Image>());
    Image* image = image_.get();
    if (!image) return;
    if (!interactable) {
        image->stateTint = disabledColor;
        image->statePicture = disabledPicture;
    } else if (pressed_) {
        image->stateTint = pressedColor;
        image->statePicture = pressedPicture;
    } else {
        image->stateTint = normalColor;
        image->statePicture = normalPicture;
    }
}

}  // namespace platform
