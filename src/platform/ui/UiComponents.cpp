/*
 * Enters the user-interface component types in the registry it is given, each under its own class
 * name.
 */
#include "platform/ui/UiComponents.hpp"

#include "platform/data/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ObjectSwitch.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SaveNotice.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

// ValueControl has no entry: it is the shared base of Slider and ScrollBar, which are added
// themselves. A new component type needs its header above and a line here.
void registerUiComponents(Registry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<Text>("Text");
    registry.add<Image>("Image");
    registry.add<Button>("Button");
    registry.add<Slider>("Slider");
    registry.add<ScrollBar>("ScrollBar");
    registry.add<ScrollView>("ScrollView");
    registry.add<ObjectSwitch>("ObjectSwitch");
    registry.add<SaveNotice>("SaveNotice");
}

}  // namespace platform
