/*
 * Registers the menu component types under string names equal to their class names.
 */
#include "menus/MenusComponents.hpp"

#include "menus/BackButton.hpp"
#include "menus/FocusPause.hpp"
#include "menus/InfoScript.hpp"
#include "menus/MenuScript.hpp"
#include "menus/Notice.hpp"
#include "menus/PanelByIndex.hpp"
#include "menus/SceneLoadManager.hpp"
#include "menus/SnapScrolling.hpp"
#include "menus/StageMenuTexts.hpp"
#include "menus/SwipeMenu.hpp"

// A new menu component needs its header included above and a line here before the registry knows
// it. The strings are separate from the class names, so renaming a class does not change its
// registered name.
void registerMenusComponents(platform::Registry& registry) {
    registry.add<MenuScript>("MenuScript");
    registry.add<InfoScript>("InfoScript");
    registry.add<SwipeMenu>("SwipeMenu");
    registry.add<StageMenuTexts>("StageMenuTexts");
    registry.add<SceneLoadManager>("SceneLoadManager");
    registry.add<SnapScrolling>("SnapScrolling");
    registry.add<PanelByIndex>("PanelByIndex");
    registry.add<BackButton>("BackButton");
    registry.add<FocusPause>("FocusPause");
    registry.add<Notice>("Notice");
}
