// The store panel: crystals for coins, and crystal packs through the purchase service, with the
// desktop stand-in's confirmation card and a scripted double.
#include "menus/MenuFixture.hpp"
#include "menus/Notice.hpp"
#include "platform/services/DesktopPurchaseService.hpp"
#include "state/CrystallText.hpp"
#include "state/GemsForDollars.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "support/ScriptedPurchaseService.hpp"

using platform::PurchaseResult;

// Drives the store through button presses by name and checks the outcome twice: in the static
// balances CrystallText::Crystall and MoneyText::Coin, and in the saved values under
// keys::crystalls and keys::coins. Each test opens the panel with openStore, whose key list sets
// the starting save. The tests that need a purchase service register it first, before the scene
// starts; the last one registers none and expects the purchase to fail.
class StoreTest : public MenuFixture {
protected:
    // A failed ASSERT in here returns only from this helper, not from the calling test, which then
    // carries on with the store unopened.
    void openStore(std::initializer_list<std::pair<const char*, int>> keys) {
        start(0, keys);
        ASSERT_TRUE(press("StoreButton"));
        game.step(30);  // the offer rows settle
    }
};

TEST_F(StoreTest, TheFirstExchangeTurnsTenCrystalsIntoAThousandCoinsAndStoresBoth) {
    openStore({{keys::InfoID, 1}, {keys::crystalls, 10}});
    EXPECT_TRUE(shown("InAppPanel"));
    EXPECT_FALSE(tappable("PlayButton")) << "the store stands in front of the menu";
    ASSERT_TRUE(press("ExchangeButton1"));
    EXPECT_EQ(CrystallText::Crystall, 0);
    EXPECT_EQ(MoneyText::Coin, 1000);
    EXPECT_EQ(game.store->getInt(keys::coins), 1000);
    EXPECT_EQ(game.store->getInt(keys::crystalls), 0);
    EXPECT_FALSE(press("ExchangeButton1")) << "no crystals left: refused";
    EXPECT_EQ(MoneyText::Coin, 1000);
    int saying = 0;
    // The sum counts active notices of that name, so 1 also rules out a second one showing at the
    // same time.
    for (const Notice* n : game.scene().findAll<Notice>())
        saying += n->object().name == "ExchangeNotice" && n->object().activeInHierarchy();
    EXPECT_EQ(saying, 1) << "the offer says why";
    ASSERT_TRUE(press("InAppCloseButton"));
    EXPECT_TRUE(tappable("PlayButton"));
}

TEST_F(StoreTest, TheDesktopStandInGrantsAPackOnlyOnConfirm) {
    game.engine->services().set<platform::PurchaseService>(
        std::make_unique<platform::DesktopPurchaseService>(*game.engine));
    openStore({{keys::InfoID, 1}, {keys::crystalls, 5}});
    ASSERT_TRUE(press("PackButton1"));
    ASSERT_NE(game.scene().find("PurchaseCard"), nullptr);
    EXPECT_TRUE(tappable("PurchaseConfirmButton"));
    EXPECT_FALSE(tappable("PackButton2")) << "the card stands in front of the store";
    EXPECT_EQ(CrystallText::Crystall, 5) << "nothing before the confirmation";
    ASSERT_TRUE(press("PurchaseConfirmButton"));
    EXPECT_EQ(game.scene().find("PurchaseCard"), nullptr);
    // The 5 crystals from the save plus 20 from the first pack.
    EXPECT_EQ(CrystallText::Crystall, 25);
    EXPECT_EQ(game.store->getInt(keys::crystalls), 25);

    ASSERT_TRUE(press("PackButton3"));
    ASSERT_TRUE(press("PurchaseCancelButton"));
    EXPECT_EQ(CrystallText::Crystall, 25);
    EXPECT_EQ(game.scene().find("PurchaseCard"), nullptr);

    // A card left open when the scene changes grants nothing.
    ASSERT_TRUE(press("PackButton2"));
    game.engine->loadScene(1);
    game.step(2);
    EXPECT_EQ(CrystallText::Crystall, 25);
    EXPECT_TRUE(game.log.contains("crystals_80 cancelled"));
}

TEST_F(StoreTest, APackIsGrantedWhenThePurchaseCompletesAndOnlyThen) {
    auto scripted = std::make_unique<testing_support::ScriptedPurchaseService>();
    // Taken before the move below, which leaves scripted empty; the test still needs the double to
    // complete requests by hand.
    auto& service = *scripted;
    game.engine->services().set<platform::PurchaseService>(std::move(scripted));
    openStore({{keys::InfoID, 1}});
    const std::pair<PurchaseResult, int> outcomes[] = {
        {PurchaseResult::Failed, 0}, {PurchaseResult::Cancelled, 0}, {PurchaseResult::Bought, 80}};
    for (const auto& [result, gained] : outcomes) {
        // Resetting to 1 keeps the rounds independent: a failed or cancelled purchase must leave
        // 1, a bought one gives 1 + 80 = 81.
        CrystallText::Crystall = 1;
        ASSERT_TRUE(press("PackButton2"));
        // Exactly one request in every round means a completed one has to leave the list,
        // otherwise the second round would find two.
        ASSERT_EQ(service.requests.size(), 1u);
        EXPECT_EQ(service.requests[0].product.id, "crystals_80");
        EXPECT_EQ(CrystallText::Crystall, 1);
        service.complete(result);
        EXPECT_EQ(CrystallText::Crystall, 1 + gained);
    }
    // A purchase that completes after the store has gone is still granted, and stored.
    ASSERT_TRUE(press("PackButton1"));
    game.engine->loadScene(3);
    game.step(2);
    service.complete(PurchaseResult::Bought);
    // The last round of the loop left 81, and the first pack adds 20.
    EXPECT_EQ(CrystallText::Crystall, 81 + 20);
    EXPECT_EQ(game.store->getInt(keys::crystalls), 101);
}

TEST_F(StoreTest, WithoutAServiceEveryPurchaseFails) {
    openStore({{keys::InfoID, 1}});
    ASSERT_TRUE(press("PackButton3"));
    // The save holds no crystal entry, so the balance starts at 0 and has to stay there.
    EXPECT_EQ(CrystallText::Crystall, 0);
    EXPECT_TRUE(game.log.contains("crystals_280 failed"));
}
