#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Image.hpp"
#include "skins/SkinPayment.hpp"

// The list-based skin shop: slots in parallel lists with prices from the scene. Counts its purchases
// in "SkinBuy", offers the store panel when the balance falls short, and shows the achievement skin
// (entry 10) as owned once "LastSkin" is 1.
class SkinShopPurchase final : public platform::Component {
public:
    // The entry of the achievement skin in btnBuys, skinGrey and isGrey.
    static constexpr size_t kAchievementEntry = 10;

    // Buy button of each slot.
    std::vector<platform::Ref<platform::SceneObject>> btnBuys;
    // Key of each slot's colour marker.
    std::vector<std::string> isGrey;
    // Picture of each slot, grey until bought.
    std::vector<platform::Ref<platform::Image>> skinGrey;
    // The store panel, shown when the balance is too small.
    platform::Ref<platform::SceneObject> InApp;
    // Skins bought here, over all runs; mirrored in "SkinBuy".
    static int skinBuy;
    // Price of each slot, in the currency of the operation bound to its button.
    std::vector<int> skinPrices;
    // Key of each slot's bought flag.
    std::vector<std::string> isPurchasedSkin;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<SkinShopPurchase>& f);

    // Buy the slot at index num (0-based) for coins / for crystals.
    void BthBuySkinForGold(int num) { buy(num, SkinCurrency::Coins); }
    void BthBuySkinForCrystal(int num) { buy(num, SkinCurrency::Crystals); }

private:
    void onStart() override;
    // Restores the look of every bought slot and of the achievement skin.
    void IsItPurchased();
    void buy(int num, SkinCurrency currency);
    // Hides entry i's buy button, shows its picture in its own colours and marks it so.
    void showOwned(size_t i);
};
