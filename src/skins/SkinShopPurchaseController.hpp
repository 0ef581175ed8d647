#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Image.hpp"

// The fixed-price skin shop: slots 2 to 11, six for coins and four for crystals. A bought slot
// loses its buy button and shows its picture in its own colours.
class SkinShopPurchaseController final : public platform::Component {
public:
    // Buy buttons of slots 2 to 11.
    platform::Ref<platform::SceneObject> btnBuy_2, btnBuy_3, btnBuy_4, btnBuy_5, btnBuy_6, btnBuy_7, btnBuy_8,
        btnBuy_9, btnBuy_10, btnBuy_11;
    // Prices, fixed: coins for slots 2 to 7, crystals for 8 to 11.
    int skinPrice_2 = 1000, skinPrice_3 = 1500, skinPrice_4 = 2000, skinPrice_5 = 2500, skinPrice_6 = 3000,
        skinPrice_7 = 5000, skinPrice_8 = 35, skinPrice_9 = 35, skinPrice_10 = 45, skinPrice_11 = 55;
    // Bought flags as read when the shop opened.
    int isPurchasedSkin_2 = 0, isPurchasedSkin_3 = 0, isPurchasedSkin_4 = 0, isPurchasedSkin_5 = 0,
        isPurchasedSkin_6 = 0, isPurchasedSkin_7 = 0, isPurchasedSkin_8 = 0, isPurchasedSkin_9 = 0,
        isPurchasedSkin_10 = 0, isPurchasedSkin_11 = 0;
    // Colour markers of slots 2 to 11 as read when the shop opened.
    int isGray1 = 0, isGray2 = 0, isGray3 = 0, isGray4 = 0, isGray5 = 0, isGray6 = 0, isGray7 = 0,
        isGray8 = 0, isGray9 = 0, isGray10 = 0;
    // Slot pictures by skin number (entry N - 1 for slot N).
    std::vector<platform::Ref<platform::Image>> skinGray;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<SkinShopPurchaseController>& f);

    // Buy the skin of slot N when the balance is greater than its price.
    void BtnBuySkin_2() { buy(2); }
    void BtnBuySkin_3() { buy(3); }
    void BtnBuySkin_4() { buy(4); }
    void BtnBuySkin_5() { buy(5); }
    void BtnBuySkin_6() { buy(6); }
    void BtnBuySkin_7() { buy(7); }
    void BtnBuySkin_8() { buy(8); }
    void BtnBuySkin_9() { buy(9); }
    void BtnBuySkin_10() { buy(10); }
    void BtnBuySkin_11() { buy(11); }

private:
    void onStart() override;
    // Restores the look of every bought slot.
    void IsItPurchased();
    void buy(int slot);
    // Hides the slot's buy button, shows its picture in its own colours and marks it so.
    void showOwned(int slot);
};
