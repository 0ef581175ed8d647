/*
 * Runs a shop of ten numbered slots whose data sits in separately named fields. A table of member
 * pointers lets one loop restore the slots at the start and one method serve every buy button.
 * Slot numbers are shifted differently by each use: slot 8 is table row 6, picture entry 7, colour
 * marker key 7 and bought flag key 8.
 */
#include "skins/SkinShopPurchaseController.hpp"

#include <array>

#include "platform/store/Store.hpp"
#include "skins/SkinPayment.hpp"
#include "state/Keys.hpp"

namespace {
using C = SkinShopPurchaseController;

// Per slot 2 to 11 (index slot - 2).
struct Slot {
    // Pointers to members, not to objects: they name a field and need an instance, as in
    // this->*s.price, so one constant table serves every instance.
    platform::Ref<platform::SceneObject> C::*button;
    int C::*price;
    int C::*purchased;
    int C::*gray;
};
// Row order is what ties a slot to its fields. The marker names run one behind the slot numbers,
// so slot 2 pairs with isGray1.
constexpr std::array<Slot, 10> kSlots = {{
    {&C::btnBuy_2, &C::skinPrice_2, &C::isPurchasedSkin_2, &C::isGray1},
    {&C::btnBuy_3, &C::skinPrice_3, &C::isPurchasedSkin_3, &C::isGray2},
    {&C::btnBuy_4, &C::skinPrice_4, &C::isPurchasedSkin_4, &C::isGray3},
    {&C::btnBuy_5, &C::skinPrice_5, &C::isPurchasedSkin_5, &C::isGray4},
    {&C::btnBuy_6, &C::skinPrice_6, &C::isPurchasedSkin_6, &C::isGray5},
    {&C::btnBuy_7, &C::skinPrice_7, &C::isPurchasedSkin_7, &C::isGray6},
    {&C::btnBuy_8, &C::skinPrice_8, &C::isPurchasedSkin_8, &C::isGray7},
    {&C::btnBuy_9, &C::skinPrice_9, &C::isPurchasedSkin_9, &C::isGray8},
    {&C::btnBuy_10, &C::skinPrice_10, &C::isPurchasedSkin_10, &C::isGray9},
    {&C::btnBuy_11, &C::skinPrice_11, &C::isPurchasedSkin_11, &C::isGray10},
}};
// Slots from this one up are charged in crystals, so it has to agree with the units of the prices
// in the header.
constexpr int kFirstCrystalSlot = 8;

// Takes a slot from 2 to 11 and does not check it; slot 2 gives row 0 and slot 11 gives row 9.
const Slot& slotOf(int slot) {
    return kSlots[static_cast<size_t>(slot - 2)];
}
}  // namespace

void SkinShopPurchaseController::fields(platform::Fields<SkinShopPurchaseController>& f) {
    f("btnBuy_2", &C::btnBuy_2);
    f("btnBuy_3", &C::btnBuy_3);
    f("btnBuy_4", &C::btnBuy_4);
    f("btnBuy_5", &C::btnBuy_5);
    f("btnBuy_6", &C::btnBuy_6);
    f("btnBuy_7", &C::btnBuy_7);
    f("btnBuy_8", &C::btnBuy_8);
    f("btnBuy_9", &C::btnBuy_9);
    f("btnBuy_10", &C::btnBuy_10);
    f("btnBuy_11", &C::btnBuy_11);
    f("skinGray", &C::skinGray);
    f.op("BtnBuySkin_2", &C::BtnBuySkin_2);
    f.op("BtnBuySkin_3", &C::BtnBuySkin_3);
    f.op("BtnBuySkin_4", &C::BtnBuySkin_4);
    f.op("BtnBuySkin_5", &C::BtnBuySkin_5);
    f.op("BtnBuySkin_6", &C::BtnBuySkin_6);
    f.op("BtnBuySkin_7", &C::BtnBuySkin_7);
    f.op("BtnBuySkin_8", &C::BtnBuySkin_8);
    f.op("BtnBuySkin_9", &C::BtnBuySkin_9);
    f.op("BtnBuySkin_10", &C::BtnBuySkin_10);
    f.op("BtnBuySkin_11", &C::BtnBuySkin_11);
}

void SkinShopPurchaseController::onStart() {
    IsItPurchased();
}

void SkinShopPurchaseController::IsItPurchased() {
    for (int slot = 2; slot <= 11; ++slot) {
        const Slot& s = slotOf(slot);
        this->*s.purchased = store().getInt(keys::isPurchasedSkin(slot));
        // Read before showOwned stores 1, so the field keeps the value found at the start.
        this->*s.gray = store().getInt(keys::isGray(slot - 1));
        if (this->*s.purchased != 0) showOwned(slot);
    }
}

void SkinShopPurchaseController::showOwned(int slot) {
    // The member access binds before ->*, so this takes the row's button pointer first and then
    // applies it to this object.
    if (auto& button = this->*slotOf(slot).button) button->setActive(false);
    // The pictures have an entry for slot 1 as well, hence one less than the slot here and not two
    // as in the table.
    const auto entry = static_cast<size_t>(slot - 1);
    if (entry < skinGray.size() && skinGray[entry]) skinGray[entry]->color = glm::vec4(1.0f);
    store().setInt(keys::isGray(slot - 1), 1);
}

void SkinShopPurchaseController::buy(int slot) {
    const auto currency = slot >= kFirstCrystalSlot ? SkinCurrency::Crystals : SkinCurrency::Coins;
    // Nothing has been written when payment is refused, so returning here leaves the slot as it
    // was.
    if (!payForSkin(store(), currency, this->*slotOf(slot).price)) return;
    store().setInt(keys::isPurchasedSkin(slot), 1);
    showOwned(slot);
}
