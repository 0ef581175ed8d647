/*
 * Fills one registry with the platform's component types and then the game's, handing it to one
 * register function after another; GameApp::start runs this before it makes the engine, which is
 * given the filled registry.
 */
#include "GameRegistry.hpp"

#include "ads/AdsComponents.hpp"
#include "mapgen/MapgenComponents.hpp"
#include "menus/MenusComponents.hpp"
#include "platform/PlatformComponents.hpp"
#include "rewards/RewardsComponents.hpp"
#include "run/RunComponents.hpp"
#include "settings/SettingsComponents.hpp"
#include "skins/SkinsComponents.hpp"
#include "state/StateComponents.hpp"

void registerAllComponents(platform::Registry& registry) {
    platform::registerPlatformComponents(registry);
    registerStateComponents(registry);
    registerRunComponents(registry);
    registerMapgenComponents(registry);
    registerMenusComponents(registry);
    registerSkinsComponents(registry);
    registerSettingsComponents(registry);
    registerRewardsComponents(registry);
    registerAdsComponents(registry);
}
