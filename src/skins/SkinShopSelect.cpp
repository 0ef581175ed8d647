/*
 * Keeps a single choice among any number of slots, stored as a skin number plus one flag per slot.
 * The start only reads the flags and sets the labels; a press writes the number, the flags and the
 * labels together.
 */
#include "skins/SkinShopSelect.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

void SkinShopSelect::fields(platform::Fields<SkinShopSelect>& f) {
    f("txtSelector", &SkinShopSelect::txtSelector);
    f("isSelected", &SkinShopSelect::isSelected);
    f.op("BtnSelector", &SkinShopSelect::BtnSelector);
}

// Loops and index checks use the shorter length, so 12 labels with 10 keys give 10 usable slots.
// The mismatch is logged on the first call only.
size_t SkinShopSelect::slots() {
    if (txtSelector.size() != isSelected.size() && !reported_) {
        reported_ = true;
        log().error("SkinShopSelect on \"" + object().name + "\": txtSelector has " +
                    std::to_string(txtSelector.size()) + " entries but isSelected has " +
                    std::to_string(isSelected.size()));
    }
    return std::min(txtSelector.size(), isSelected.size());
}

void SkinShopSelect::onStart() {
    IsItSelected();
}

void SkinShopSelect::IsItSelected() {
    const size_t n = slots();
    for (size_t i = 0; i < n; ++i) {
        // The default of 1 applies only while entry 0 has no stored flag; once another slot is
        // chosen, its stored 0 wins.
        const int on = store().getInt(isSelected[i], i == 0 ? 1 : 0);
        if (txtSelector[i]) txtSelector[i]->text = on != 0 ? selected : select;
    }
}

void SkinShopSelect::BtnSelector(int num) {
    const size_t n = slots();
    if (num < 0 || static_cast<size_t>(num) >= n) {
        log().error("SkinShopSelect on \"" + object().name + "\": no slot " + std::to_string(num));
        return;
    }
    skinId = num;
    store().setInt(keys::SkinId, skinId);
    // Clears the chosen slot too, so its own label and flag must be set after this loop; set
    // earlier, they would be wiped.
    for (size_t i = 0; i < n; ++i) {
        if (txtSelector[i]) txtSelector[i]->text = select;
        store().setInt(isSelected[i], 0);
    }
    const auto chosen = static_cast<size_t>(num);
    if (txtSelector[chosen]) txtSelector[chosen]->text = selected;
    store().setInt(isSelected[chosen], 1);
}
