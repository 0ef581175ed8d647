#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Tracked.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Binding.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

class Image;

// A pressable control. Its looks tint (and optionally swap the picture of) the Image on the same
// object. UiSystem presses it from the pointer, touches, keyboard focus and scripted presses.
class Button final : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;  // called in order on click()
    // Called in order on refuse(): a tap on the button while it is shown but not interactable, so
    // that a control that cannot do what it offers can say why instead of doing nothing.
    std::vector<Binding> onRefused;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    AssetPath normalPicture;  // empty: keep the Image's own picture
    AssetPath pressedPicture;
    AssetPath disabledPicture;

    // Calls the onClick bindings in order; does nothing unless interactable and active.
    void click();
    void setInteractable(bool on) { interactable = on; }
    // Calls the onRefused bindings in order; does nothing unless active and not interactable.
    void refuse();
    // A tap on it now would be refused with something to say.
    bool refuses() const { return !interactable && isActive() && !onRefused.empty(); }

    // Held down by the pointer (over it) or being clicked from the keyboard; for drawing.
    bool pressed() const { return pressed_; }
    // Has keyboard focus; for drawing.
    bool focused() const { return focused_; }
    // Clickable now: interactable and active in the hierarchy.
    bool clickable() const { return interactable && isActive(); }

    // Writes this state's tint and picture into the Image on the same object (UiSystem, each frame).
    void applyLook();

    // --- UiSystem. ---
    void setPressed(bool on) { pressed_ = on; }
    void setFocused(bool on) { focused_ = on; }

    static void fields(Fields<Button>& f) {
        f("interactable", &Button::interactable);
        f("onClick", &Button::onClick);
        f("onRefused", &Button::onRefused);
        f("normalColor", &Button::normalColor);
        f("pressedColor", &Button::pressedColor);
        f("disabledColor", &Button::disabledColor);
        f("normalPicture", &Button::normalPicture);
        f("pressedPicture", &Button::pressedPicture);
        f("disabledPicture", &Button::disabledPicture);
        f.op("Click", &Button::click);
        f.op("SetInteractable", &Button::setInteractable);
    }

protected:
    void onHide() override {
        pressed_ = false;
        focused_ = false;
    }

private:
    bool pressed_ = false;
    bool focused_ = false;
    Ref<Image> image_;  // found once: looking it up every frame was most of the interface's cost
};

}  // namespace platform
