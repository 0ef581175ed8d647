/*
 * Registers the skin components by name, one entry for each class, in a single call on the given
 * registry.
 */
#include "skins/SkinsComponents.hpp"

#include "skins/BuyScript.hpp"
#include "skins/CharacterControllerSkins.hpp"
#include "skins/Description.hpp"
#include "skins/PLaySkin.hpp"
#include "skins/SkinPreview.hpp"
#include "skins/SkinShopPurchase.hpp"
#include "skins/SkinShopPurchaseController.hpp"
#include "skins/SkinShopSelect.hpp"
#include "skins/SkinShopSelector.hpp"
#include "skins/changeSpriteScin.hpp"

// The names are plain strings that match the class names letter for letter, including spellings
// such as "changeSpriteScin" and "PLaySkin". Renaming a class does not change its string.
void registerSkinsComponents(platform::Registry& registry) {
    registry.add<SkinShopSelector>("SkinShopSelector");
    registry.add<SkinPreview>("SkinPreview");
    registry.add<SkinShopSelect>("SkinShopSelect");
    registry.add<SkinShopPurchaseController>("SkinShopPurchaseController");
    registry.add<SkinShopPurchase>("SkinShopPurchase");
    registry.add<BuyScript>("BuyScript");
    registry.add<Description>("Description");
    registry.add<changeSpriteScin>("changeSpriteScin");
    registry.add<CharacterControllerSkins>("CharacterControllerSkins");
    registry.add<PLaySkin>("PLaySkin");
}
