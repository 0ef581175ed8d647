/*
 * Runs a twelve-slot chooser whose lasting state is in the store: flags are read on start,
 * rewritten on each choice and mirrored in the labels. Slots count from 1 and skin numbers from 0,
 * so slot N stands for skin N - 1. Two tables of member pointers reach the numbered members, which
 * lets one loop serve all the slots. A choice goes through choose, which stores first and then
 * repaints, while a preview changes only skinId in memory.
 */
#include "skins/SkinShopSelector.hpp"

#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "state/Keys.hpp"

namespace {
using Labels = platform::Ref<platform::Text> SkinShopSelector::*;
using Flags = int SkinShopSelector::*;

// Entry i belongs to slot i + 1, so the order must follow the slot numbers. An entry left out
// would still compile, leaving a null member pointer at the end of the table.
constexpr std::array<Labels, SkinShopSelector::kSlots> kLabels = {
    &SkinShopSelector::txtSelector_1,  &SkinShopSelector::txtSelector_2,  &SkinShopSelector::txtSelector_3,
    &SkinShopSelector::txtSelector_4,  &SkinShopSelector::txtSelector_5,  &SkinShopSelector::txtSelector_6,
    &SkinShopSelector::txtSelector_7,  &SkinShopSelector::txtSelector_8,  &SkinShopSelector::txtSelector_9,
    &SkinShopSelector::txtSelector_10, &SkinShopSelector::txtSelector_11, &SkinShopSelector::txtSelector_12};
constexpr std::array<Flags, SkinShopSelector::kSlots> kFlags = {
    &SkinShopSelector::isSelected_1,  &SkinShopSelector::isSelected_2,  &SkinShopSelector::isSelected_3,
    &SkinShopSelector::isSelected_4,  &SkinShopSelector::isSelected_5,  &SkinShopSelector::isSelected_6,
    &SkinShopSelector::isSelected_7,  &SkinShopSelector::isSelected_8,  &SkinShopSelector::isSelected_9,
    &SkinShopSelector::isSelected_10, &SkinShopSelector::isSelected_11, &SkinShopSelector::isSelected_12};
}  // namespace

void SkinShopSelector::fields(platform::Fields<SkinShopSelector>& f) {
    f("txtSelector_1", &SkinShopSelector::txtSelector_1);
    f("txtSelector_2", &SkinShopSelector::txtSelector_2);
    f("txtSelector_3", &SkinShopSelector::txtSelector_3);
    f("txtSelector_4", &SkinShopSelector::txtSelector_4);
    f("txtSelector_5", &SkinShopSelector::txtSelector_5);
    f("txtSelector_6", &SkinShopSelector::txtSelector_6);
    f("txtSelector_7", &SkinShopSelector::txtSelector_7);
    f("txtSelector_8", &SkinShopSelector::txtSelector_8);
    f("txtSelector_9", &SkinShopSelector::txtSelector_9);
    f("txtSelector_10", &SkinShopSelector::txtSelector_10);
    f("txtSelector_11", &SkinShopSelector::txtSelector_11);
    f("txtSelector_12", &SkinShopSelector::txtSelector_12);
    f("LastBtn", &SkinShopSelector::LastBtn);
    f("selectColor", &SkinShopSelector::selectColor);
    f.op("Preview", &SkinShopSelector::Preview);
    f("selectedColor", &SkinShopSelector::selectedColor);
    f.op("BtnSelector_1", &SkinShopSelector::BtnSelector_1);
    f.op("BtnSelector_2", &SkinShopSelector::BtnSelector_2);
    f.op("BtnSelector_3", &SkinShopSelector::BtnSelector_3);
    f.op("BtnSelector_4", &SkinShopSelector::BtnSelector_4);
    f.op("BtnSelector_5", &SkinShopSelector::BtnSelector_5);
    f.op("BtnSelector_6", &SkinShopSelector::BtnSelector_6);
    f.op("BtnSelector_7", &SkinShopSelector::BtnSelector_7);
    f.op("BtnSelector_8", &SkinShopSelector::BtnSelector_8);
    f.op("BtnSelector_9", &SkinShopSelector::BtnSelector_9);
    f.op("BtnSelector_10", &SkinShopSelector::BtnSelector_10);
    f.op("BtnSelector_11", &SkinShopSelector::BtnSelector_11);
    f.op("BtnSelector_12", &SkinShopSelector::BtnSelector_12);
    f.op("TakeYodaBtn", &SkinShopSelector::TakeYodaBtn);
}

// Slot must be 1 to 12, as the index is not checked: slot 12 reads entry 11.
platform::Ref<platform::Text>& SkinShopSelector::label(int slot) {
    return this->*kLabels[static_cast<size_t>(slot - 1)];
}

// Returns a reference so that IsItSelected can assign the stored value through it.
int& SkinShopSelector::flag(int slot) {
    return this->*kFlags[static_cast<size_t>(slot - 1)];
}

void SkinShopSelector::onStart() {
    Key = store().getInt(keys::LastSkin);
    IsItSelected();
}

// Until the component has started, skinId is left as it was set elsewhere.
void SkinShopSelector::onShow() {
    // A skin looked at last time is not the one in view when the shop opens again.
    if (started()) skinId = store().getInt(keys::SkinId);
}

// Polls the store, so an unlock made while the shop is open takes effect without reopening it.
void SkinShopSelector::frameTick() {
    TakeYodaBtn();
}

void SkinShopSelector::IsItSelected() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        // A new player has chosen nothing yet and wears skin 0: slot 1 counts as chosen.
        flag(slot) = store().getInt(keys::isSelected(slot), slot == 1 ? 1 : 0);
        // Any flag other than 0 counts as chosen.
        mark(slot, flag(slot) != 0);
    }
}

// All twelve flags are written, so exactly one is 1 afterwards and the default for slot 1 no
// longer matters. For example, choose(4) stores "SkinId" 3, sets "isSelected_4" to 1 and the
// others to 0. The isSelected_N members keep the values read on start.
void SkinShopSelector::choose(int slot) {
    skinId = slot - 1;
    store().setInt(keys::SkinId, skinId);
    for (int n = 1; n <= kSlots; ++n) store().setInt(keys::isSelected(n), n == slot ? 1 : 0);
    for (int n = 1; n <= kSlots; ++n) mark(n, n == slot);
}

// Writes nothing to the store, so labels and flags stay as they are; a slot outside 1 to 12 leaves
// the previous skinId in place.
void SkinShopSelector::Preview(int slot) {
    if (slot >= 1 && slot <= kSlots) skinId = slot - 1;
}

void SkinShopSelector::mark(int slot, bool chosen) {
    auto& text = label(slot);
    // A slot without a label is skipped whole, tint included, because its button is found through
    // the label's parent.
    if (!text) return;
    text->text = chosen ? selected : select;
    const glm::vec4& tint = chosen ? selectedColor : selectColor;
    if (tint.a <= 0.0f) return;
    // The label sits on its button.
    if (auto* parent = text->object().parent())
        if (auto* button = parent->get<platform::Button>()) button->normalColor = tint;
}

// Only ever hides LastBtn; nothing here shows it again if "LastSkin" changes back.
void SkinShopSelector::TakeYodaBtn() {
    Key = store().getInt(keys::LastSkin);
    if (Key == 1 && LastBtn) LastBtn->setActive(false);
}
