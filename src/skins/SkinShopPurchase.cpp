/*
 * Runs a shop whose slots are spread over parallel lists joined by index. The start restores the
 * look of owned slots from their stored flags; a purchase goes through payment, bought flag, look
 * and count in that order. The count is static, so it is shared by every instance and reloaded at
 * each start.
 */
#include "skins/SkinShopPurchase.hpp"

#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

int SkinShopPurchase::skinBuy = 0;

void SkinShopPurchase::fields(platform::Fields<SkinShopPurchase>& f) {
    f("btnBuys", &SkinShopPurchase::btnBuys);
    f("isGrey", &SkinShopPurchase::isGrey);
    f("skinGrey", &SkinShopPurchase::skinGrey);
    f("InApp", &SkinShopPurchase::InApp);
    f("skinPrices", &SkinShopPurchase::skinPrices);
    f("isPurchasedSkin", &SkinShopPurchase::isPurchasedSkin);
    f.op("BthBuySkinForGold", &SkinShopPurchase::BthBuySkinForGold);
    f.op("BthBuySkinForCrystal", &SkinShopPurchase::BthBuySkinForCrystal);
}

void SkinShopPurchase::onStart() {
    IsItPurchased();
    skinBuy = store().getInt(keys::SkinBuy);
}

void SkinShopPurchase::IsItPurchased() {
    for (size_t i = 0; i < isPurchasedSkin.size(); ++i)
        if (store().getInt(isPurchasedSkin[i]) != 0) showOwned(i);
    // This entry's ownership comes from its own key, so it needs no bought flag in
    // isPurchasedSkin.
    if (store().getInt(keys::LastSkin) == 1) showOwned(kAchievementEntry);
}

// The lists may differ in length, so each is checked separately and a slot missing from one still
// gets the rest.
void SkinShopPurchase::showOwned(size_t i) {
    if (i < btnBuys.size() && btnBuys[i]) btnBuys[i]->setActive(false);
    if (i < skinGrey.size() && skinGrey[i]) skinGrey[i]->color = glm::vec4(1.0f);
    if (i < isGrey.size()) store().setInt(isGrey[i], 1);
}

void SkinShopPurchase::buy(int num, SkinCurrency currency) {
    const auto i = static_cast<size_t>(num);
    // Both the price and the flag key must exist before any money moves; otherwise a slot could be
    // paid for with nowhere to record it. With five prices, num 5 is refused.
    if (num < 0 || i >= skinPrices.size() || i >= isPurchasedSkin.size()) {
        log().error("SkinShopPurchase on \"" + object().name + "\": no price or bought flag for slot " +
                    std::to_string(num));
        return;
    }
    if (!payForSkin(store(), currency, skinPrices[i])) {
        if (InApp) InApp->setActive(true);
        return;
    }
    store().setInt(isPurchasedSkin[i], 1);
    showOwned(i);
    ++skinBuy;
    store().setInt(keys::SkinBuy, skinBuy);
}
