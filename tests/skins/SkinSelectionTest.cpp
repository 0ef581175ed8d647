// Choosing a skin: the twelve-slot selector, its list twin, and the achievement skin's cover.
#include <string>

#include "skins/SkinShopSelect.hpp"
#include "skins/SkinShopSelector.hpp"
#include "skins/SkinsFixture.hpp"
#include "state/Keys.hpp"

using namespace skins_test;

namespace {

// Labels and fields are numbered by slot from 1 to 12, so "txtSelector_4" leads to the text of
// "sel4", which stands for skin 3. "lastBtn" starts visible, as the cover of the achievement skin.
std::string selectorShop() {
    const std::string labels = joined(1, 12, [](int n) { return label("sel" + std::to_string(n)); });
    const std::string fields = joined(1, 12, [](int n) {
        return quoted("txtSelector_" + std::to_string(n)) + ": " +
               quoted("#sel" + std::to_string(n) + "/Text");
    });
    return labels + ", " + plain("lastBtn") +
           R"(, { "name": "Shop", "components": [ { "type": "SkinShopSelector", )" + fields +
           R"(, "LastBtn": "#lastBtn" } ] })";
}

class SkinSelectionTest : public SkinsTest {
protected:
    SkinShopSelector& selector() { return *game.object("Shop").get<SkinShopSelector>(); }
    // The slots whose label reads "Selected".
    std::string chosenLabels() {
        // Gives one item per slot: its number for "Selected", "-" for "Select", and "?" plus the
        // text for anything else. An unexpected label thus appears in the failure message instead
        // of passing as unchosen.
        return joined(1, 12, [this](int n) {
            const std::string t = text("sel" + std::to_string(n));
            return t == "Selected" ? std::to_string(n) : t == "Select" ? std::string("-") : "?" + t;
        });
    }
};

}  // namespace

TEST_F(SkinSelectionTest, AFreshPlayerSeesSlotOneChosen) {
    load(selectorShop());
    game.step(1);
    EXPECT_EQ(chosenLabels(), "1, -, -, -, -, -, -, -, -, -, -, -");
    // The store is empty in this test, so the 1 for slot 1 is the selector's own default.
    EXPECT_EQ(selector().isSelected_1, 1);
    EXPECT_EQ(selector().isSelected_2, 0);
    EXPECT_TRUE(visible("lastBtn"));
}

TEST_F(SkinSelectionTest, ChoosingWritesTheSkinAndOneFlagAndTheNextOpeningAgrees) {
    load(selectorShop());
    game.step(1);
    // Slot 9 is chosen first so that the loop below can show its flag going back to 0 when slot 4
    // takes over.
    selector().BtnSelector_9();
    selector().BtnSelector_4();
    // The skin number is one below the slot, so slot 4 stores 3.
    EXPECT_EQ(selector().skinId, 3);
    EXPECT_EQ(key(keys::SkinId), 3);
    // key() gives -1 for an absent key, so expecting 0 also requires that a flag was written for
    // each slot not chosen.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(key(keys::isSelected(n)), n == 4 ? 1 : 0) << "slot " << n;
    EXPECT_EQ(chosenLabels(), "-, -, -, 4, -, -, -, -, -, -, -, -");
    selector().BtnSelector_4();  // the chosen slot again changes nothing
    EXPECT_EQ(chosenLabels(), "-, -, -, 4, -, -, -, -, -, -, -, -");

    // The second load builds a new selector, so what it shows can come only from the store.
    load(selectorShop());
    game.step(1);
    EXPECT_EQ(chosenLabels(), "-, -, -, 4, -, -, -, -, -, -, -, -");
    EXPECT_EQ(selector().isSelected_4, 1);
}

TEST_F(SkinSelectionTest, EveryChooseOperationNamesItsOwnSlot) {
    load(selectorShop());
    game.step(1);
    // Going through the registry checks the names a scene button uses, along with the slot each
    // one picks.
    const auto* type = game.registry.find("SkinShopSelector");
    ASSERT_NE(type, nullptr);
    for (int n = 1; n <= 12; ++n) {
        const auto* op = type->op("BtnSelector_" + std::to_string(n));
        ASSERT_NE(op, nullptr) << n;
        op->call(selector(), {});
        EXPECT_EQ(key(keys::SkinId), n - 1);
        EXPECT_EQ(text("sel" + std::to_string(n)), "Selected");
        // Looks at the slot chosen in the pass before, which must have been cleared. Slot 1 has no
        // predecessor, so the first pass looks at slot 12, whose flag is written as 0 as well.
        EXPECT_EQ(key(keys::isSelected(n == 1 ? 12 : n - 1)), 0);
    }
}

TEST_F(SkinSelectionTest, TheLabelsStayEnglishInRussian) {
    // Stored before the load, so the selector runs in Russian from its first frame; both label
    // texts are still written in English.
    game.store->setString(keys::Language, "Ru");
    load(selectorShop());
    game.step(1);
    selector().BtnSelector_2();
    EXPECT_EQ(text("sel2"), "Selected");
    EXPECT_EQ(text("sel1"), "Select");
}

TEST_F(SkinSelectionTest, TheCoverHidesOnTheFrameLastSkinBecomesOneAndNeverReturns) {
    load(selectorShop());
    game.step(1);
    // The value changes while the shop is open, so the selector has to read it again on a later
    // frame to pass.
    game.store->setInt(keys::LastSkin, 2);
    game.step(1);
    EXPECT_TRUE(visible("lastBtn")) << "only 1 unlocks";
    EXPECT_EQ(selector().Key, 2);
    game.store->setInt(keys::LastSkin, 1);
    game.step(1);
    EXPECT_FALSE(visible("lastBtn"));
    // Taking the value back must not restore the cover: hiding it works in one direction for as
    // long as this scene lives.
    game.store->setInt(keys::LastSkin, 0);
    game.step(1);
    EXPECT_FALSE(visible("lastBtn"));
}

TEST_F(SkinSelectionTest, TheListTwinWritesTheEntryAsTheSkinNumber) {
    // Three entries are enough here, as the twin takes its slots from the lists. The flag keys are
    // names chosen by the scene, not the numbered ones of the selector above.
    load(label("a") + ", " + label("b") + ", " + label("c") +
         R"(, { "name": "Shop", "components": [ { "type": "SkinShopSelect",
              "txtSelector": ["#a/Text", "#b/Text", "#c/Text"], "isSelected": ["pickA", "pickB", "pickC"] } ] })");
    game.step(1);
    EXPECT_EQ(text("a") + text("b") + text("c"), "SelectedSelectSelect");
    auto& select = *game.object("Shop").get<SkinShopSelect>();
    // The argument counts from 0 and is stored unchanged, so 2 is the third entry and skin 2,
    // unlike BtnSelector_2, which stores 1.
    select.BtnSelector(2);
    EXPECT_EQ(select.skinId, 2);
    EXPECT_EQ(key(keys::SkinId), 2);
    // Packs three flags into one number: 0, 0 and 1 give 1. An absent flag counts as -1, and no
    // other mix of -1, 0 and 1 gives the same sum.
    EXPECT_EQ(key("pickA") * 100 + key("pickB") * 10 + key("pickC"), 1);
    EXPECT_EQ(text("a") + text("b") + text("c"), "SelectSelectSelected");

    select.BtnSelector(3);  // past the lists: a scene fault, logged, nothing changes
    select.BtnSelector(-1);
    EXPECT_EQ(key(keys::SkinId), 2);
    EXPECT_EQ(game.log.count("SkinShopSelect on \"Shop\": no slot 3"), 1);
}

TEST_F(SkinSelectionTest, TheListTwinWithListsOfTwoLengthsSaysSoAndUsesTheShorter) {
    load(label("a") + ", " + label("b") +
         R"(, { "name": "Shop", "components": [ { "type": "SkinShopSelect",
              "txtSelector": ["#a/Text", "#b/Text"], "isSelected": ["pickA"] } ] })");
    game.step(1);
    auto& select = *game.object("Shop").get<SkinShopSelect>();
    // Entry 1 has a label but no flag key, so it lies beyond the shorter list and is refused.
    select.BtnSelector(1);
    // Also shows that opening the shop does not store a skin by itself; only a choice does.
    EXPECT_FALSE(game.store->hasKey(keys::SkinId));
    EXPECT_TRUE(game.log.contains("txtSelector has 2 entries but isSelected has 1"));
    EXPECT_EQ(text("a"), "Selected");
}
