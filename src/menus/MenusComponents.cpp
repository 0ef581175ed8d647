#include "menus/MenusComponents.hpp"

#include "menus/BackButton.hpp"
#include "menus/InfoScript.hpp"
#include "menus/MenuScript.hpp"

void registerMenusComponents(platform::Registry& registry) {
    registry.add<MenuScript>("MenuScript");
    registry.add<InfoScript>("InfoScript");
    registry.add<BackButton>("BackButton");
}
