#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"

namespace platform {

// Lets buttons show or hide its object (a pause panel, a page), since bindings reach components.
class ObjectSwitch final : public Component {
public:
    static void fields(Fields<ObjectSwitch>& f) {
        f.op("Show", &ObjectSwitch::Show);
        f.op("Hide", &ObjectSwitch::Hide);
        f.op("SetShown", &ObjectSwitch::SetShown);
    }
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
    void SetShown(bool shown) { object().setActive(shown); }
};

}  // namespace platform
