// Buying skins: the fixed-price shop, the list-based shop with its purchase count and store panel,
// and the single price button.
#include <string>

#include "skins/BuyScript.hpp"
#include "skins/SkinShopPurchase.hpp"
#include "skins/SkinShopPurchaseController.hpp"
#include "skins/SkinsFixture.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"

using namespace skins_test;

namespace {

// Slots 2 to 11 with buy buttons "buy<N>" and pictures "pic<N>"; the picture list is indexed by
// skin number, so entry 0 (slot 1) is a picture too.
std::string controllerShop() {
    // Number 1 gets a picture but no button, because slot 1 has nothing to buy. Without that
    // picture the references built below would start with a missing object.
    const std::string objects = joined(1, 11, [](int n) {
        return (n >= 2 ? plain("buy" + std::to_string(n)) + ", " : std::string()) +
               greyPicture("pic" + std::to_string(n));
    });
    // The field names carry the slot number, so "btnBuy_4" is bound to the object buy4. Here the
    // number in the name decides, not the position.
    const std::string buttons = joined(2, 11, [](int n) {
        return quoted("btnBuy_" + std::to_string(n)) + ": " + quoted("#buy" + std::to_string(n));
    });
    // Position matters here: entry 0 is pic1 and entry 3 is pic4. "/Image" picks the component on
    // the object.
    const std::string pictures =
        joined(1, 11, [](int n) { return quoted("#pic" + std::to_string(n) + "/Image"); });
    return objects + R"(, { "name": "Shop", "components": [ { "type": "SkinShopPurchaseController", )" +
           buttons + R"(, "skinGray": [ )" + pictures + " ] } ] }";
}

// The list-based shop as the game's shop lays it out: entries 0 to 9 are slots 2 to 11, entry 10
// is the achievement skin.
std::string listShop() {
    const std::string objects = joined(0, 10, [](int i) {
        return plain("buy" + std::to_string(i)) + ", " + greyPicture("pic" + std::to_string(i));
    });
    // Every list goes through this one helper, so all of them have eleven entries in the same
    // order, and one index means the same skin in each.
    auto list = [](const std::function<std::string(int)>& f) { return "[ " + joined(0, 10, f) + " ]"; };
    // The panel starts inactive, so seeing it later proves that a refused purchase opened it. The
    // keys are shifted against the index: entry 2 uses isGray(3) and isPurchasedSkin(4), the same
    // pair the fixed-price shop writes for slot 4. A shift by one here would tie a button to
    // another skin's flag.
    return objects + ", " + plain("inApp", false) +
           R"(, { "name": "Shop", "components": [ { "type": "SkinShopPurchase", "InApp": "#inApp", "btnBuys": )" +
           list([](int i) { return quoted("#buy" + std::to_string(i)); }) + R"(, "skinGrey": )" +
           list([](int i) { return quoted("#pic" + std::to_string(i) + "/Image"); }) + R"(, "isGrey": )" +
           list([](int i) { return quoted(keys::isGray(i + 1)); }) + R"(, "isPurchasedSkin": )" +
           list([](int i) { return quoted(keys::isPurchasedSkin(i + 2)); }) +
           R"(, "skinPrices": [1000, 1500, 2000, 2500, 3000, 5000, 35, 35, 45, 55, 0] } ] })";
}

// Both shops are named "Shop" in their scenes, so each accessor works only after its own scene is
// loaded: controller() after controllerShop(), list() after listShop(). The other one would
// dereference a component that the object does not have.
class SkinPurchaseTest : public SkinsTest {
protected:
    SkinShopPurchaseController& controller() {
        return *game.object("Shop").get<SkinShopPurchaseController>();
    }
    SkinShopPurchase& list() { return *game.object("Shop").get<SkinShopPurchase>(); }
};

}  // namespace

TEST_F(SkinPurchaseTest, TheFixedPriceShopTakesExactMoneyAndStoresTheBalanceAtOnce) {
    load(controllerShop());
    game.step(1);
    // One coin below the price of slot 4, which is 2000. The balance is set after the first step,
    // and the scene has no money display, so only a purchase can write the coins key.
    MoneyText::Coin = 1999;
    controller().BtnBuySkin_4();
    EXPECT_EQ(MoneyText::Coin, 1999);
    EXPECT_FALSE(game.store->hasKey(keys::isPurchasedSkin(4)));
    EXPECT_TRUE(visible("buy4"));
    EXPECT_FALSE(game.store->hasKey(keys::coins));

    MoneyText::Coin = 2000;
    controller().BtnBuySkin_4();
    EXPECT_EQ(MoneyText::Coin, 0);
    EXPECT_EQ(key(keys::coins), 0) << "stored with the purchase, not at the next display tick";
    EXPECT_EQ(key(keys::isPurchasedSkin(4)), 1);
    EXPECT_EQ(key(keys::isGray(3)), 1);
    EXPECT_FALSE(visible("buy4"));
    EXPECT_TRUE(inColour("pic4"));
    EXPECT_FALSE(inColour("pic5"));
    // key() gives -1 for an absent key, so this says that SkinBuy was never written, which a
    // stored 0 would not satisfy.
    EXPECT_EQ(key(keys::SkinBuy), -1) << "the fixed-price shop does not count";
}

TEST_F(SkinPurchaseTest, TheFixedPriceShopChargesEachSlotItsPriceInItsCurrency) {
    struct Case {
        int slot, price;
        bool crystals;
    };
    // Slots 2 to 7 cost coins and slots 8 to 11 cost crystals.
    const Case cases[] = {{2, 1000, false}, {3, 1500, false}, {4, 2000, false}, {5, 2500, false},
                          {6, 3000, false}, {7, 5000, false}, {8, 35, true},    {9, 35, true},
                          {10, 45, true},   {11, 55, true}};
    load(controllerShop());
    game.step(1);
    // The operations are found by name through the registry, as scene data binds them, so one loop
    // can drive all ten methods.
    const auto* type = game.registry.find("SkinShopPurchaseController");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Both balances are refilled for each slot, so the difference is one price: slot 8 must
        // leave 9965 crystals and 10000 coins. Charging the wrong currency fails both checks.
        MoneyText::Coin = CrystallText::Crystall = 10000;
        type->op("BtnBuySkin_" + std::to_string(c.slot))->call(controller(), {});
        EXPECT_EQ(c.crystals ? CrystallText::Crystall : MoneyText::Coin, 10000 - c.price);
        EXPECT_EQ(c.crystals ? MoneyText::Coin : CrystallText::Crystall, 10000);
        EXPECT_EQ(key(keys::isGray(c.slot - 1)), 1);
    }
}

TEST_F(SkinPurchaseTest, CrystalsBuySlotEightWithNoCoins) {
    load(controllerShop());
    game.step(1);
    // 36 - 35 leaves 1, which tells a subtraction from a reset to 0.
    CrystallText::Crystall = 36;
    controller().BtnBuySkin_8();
    EXPECT_EQ(CrystallText::Crystall, 1);
    EXPECT_EQ(key(keys::crystalls), 1);
    EXPECT_EQ(MoneyText::Coin, 0);
    // Only the currency that was spent is stored.
    EXPECT_FALSE(game.store->hasKey(keys::coins));
}

TEST_F(SkinPurchaseTest, TheFixedPriceShopReopensWithBoughtSlotsInColourAndWithoutTheirButtons) {
    // The flags must be in the store before the load, because the shop reads them as it opens.
    game.store->setInt(keys::isPurchasedSkin(5), 1);
    game.store->setInt(keys::isPurchasedSkin(11), 7);  // any non-zero value counts
    load(controllerShop());
    game.step(1);
    EXPECT_FALSE(visible("buy5"));
    EXPECT_FALSE(visible("buy11"));
    EXPECT_TRUE(visible("buy6"));
    EXPECT_TRUE(inColour("pic5"));
    EXPECT_TRUE(inColour("pic11"));
    EXPECT_FALSE(inColour("pic6"));
    // Only the bought flags were stored above, so the shop itself must have written these markers,
    // for slots 5 and 11.
    EXPECT_EQ(key(keys::isGray(4)), 1);
    EXPECT_EQ(key(keys::isGray(10)), 1);
    EXPECT_EQ(controller().isPurchasedSkin_5, 1);
    EXPECT_EQ(controller().isGray4, 0) << "the field holds the marker as it was read";
    EXPECT_EQ(MoneyText::Coin, 0) << "no purchase is repeated";
}

TEST_F(SkinPurchaseTest, TheListShopOffersTheStorePanelWhenShortAndCountsWhatItSells) {
    load(listShop());
    game.step(1);
    MoneyText::Coin = 1999;
    list().BthBuySkinForGold(2);
    EXPECT_TRUE(visible("inApp"));
    EXPECT_EQ(MoneyText::Coin, 1999);
    EXPECT_FALSE(game.store->hasKey(keys::isPurchasedSkin(4)));

    // Entries 0, 1 and 2 cost 1000, 1500 and 2000, so 4500 of the 9000 remain.
    MoneyText::Coin = 9000;
    list().BthBuySkinForGold(0);
    list().BthBuySkinForGold(1);
    list().BthBuySkinForGold(2);
    EXPECT_EQ(MoneyText::Coin, 9000 - 1000 - 1500 - 2000);
    EXPECT_EQ(key(keys::coins), MoneyText::Coin);
    EXPECT_EQ(key(keys::SkinBuy), 3);
    EXPECT_EQ(key(keys::isPurchasedSkin(4)), 1);
    EXPECT_EQ(key(keys::isGray(3)), 1);
    EXPECT_FALSE(visible("buy2"));
    EXPECT_TRUE(inColour("pic2"));

    // Entry 6 is slot 8, at 35 crystals, so an exact balance is enough. Purchases in either
    // currency share one count, which goes from 3 to 4.
    CrystallText::Crystall = 35;
    list().BthBuySkinForCrystal(6);
    EXPECT_EQ(CrystallText::Crystall, 0);
    EXPECT_EQ(key(keys::crystalls), 0);
    EXPECT_EQ(key(keys::SkinBuy), 4);

    // The count lives on in the store: a later shop (as after a restart) goes on from it.
    SkinShopPurchase::skinBuy = 0;
    // With the value in memory cleared, the 4 expected below can only come from the store.
    load(listShop());
    game.step(1);
    EXPECT_EQ(SkinShopPurchase::skinBuy, 4);
    EXPECT_FALSE(visible("buy1"));
    EXPECT_TRUE(inColour("pic6"));
    EXPECT_FALSE(inColour("pic3"));
}

TEST_F(SkinPurchaseTest, TheListShopTakesThePriceAgainForASlotAlreadyBought) {
    load(listShop());
    game.step(1);
    // Each call costs 1000 and each one is counted: 3000, then 2000, then 1000.
    MoneyText::Coin = 3000;
    list().BthBuySkinForGold(0);
    list().BthBuySkinForGold(0);
    EXPECT_EQ(MoneyText::Coin, 1000);
    EXPECT_EQ(key(keys::SkinBuy), 2);
}

TEST_F(SkinPurchaseTest, TheAchievementSkinShowsOwnedOnlyWhenLastSkinIsOne) {
    // 2 is here because this flag needs exactly 1, unlike the bought flags, where any non-zero
    // value counts.
    for (int last : {0, 1, 2}) {
        SCOPED_TRACE(last);
        // Without this, the marker isGray(11) written in the round for 1 would still be there in
        // the round for 2, where it must be absent.
        game.store->eraseAll();
        game.store->setInt(keys::LastSkin, last);
        load(listShop());
        game.step(1);
        EXPECT_EQ(visible("buy10"), last != 1);
        EXPECT_EQ(inColour("pic10"), last == 1);
        EXPECT_EQ(key(keys::isGray(11)), last == 1 ? 1 : -1);
    }
}

TEST_F(SkinPurchaseTest, TheListShopRefusesASlotItHasNoPriceFor) {
    load(listShop());
    game.step(1);
    MoneyText::Coin = 100000;
    // The lists hold entries 0 to 10, so 11 is just past the end and -1 just before the start.
    list().BthBuySkinForGold(11);
    list().BthBuySkinForGold(-1);
    EXPECT_EQ(MoneyText::Coin, 100000);
    // A missing entry is not a lack of money, so the store panel stays closed.
    EXPECT_FALSE(visible("inApp"));
    EXPECT_EQ(game.log.count("SkinShopPurchase on \"Shop\": no price or bought flag for slot 11"), 1);
}

TEST_F(SkinPurchaseTest, ThePriceButtonRecordsItsKeyThenFlashesTakenForHalfASecond) {
    const std::string button =
        label("price") + R"(, { "name": "Btn", "components": [ { "type": "BuyScript", "ppname": "Bought",
                                 "priceText": "#price/Text" } ] })";
    load(button);
    game.step(1);
    EXPECT_EQ(text("price"), "0$");
    auto& buy = *game.object("Btn").get<BuyScript>();
    // Price and balance are both 0 here, so money refuses nothing and the argument alone decides:
    // 4 records nothing, 2 stores the key.
    buy.buyText(4);
    EXPECT_FALSE(game.store->hasKey("Bought"));
    buy.buyText(2);
    EXPECT_EQ(key("Bought"), 1);
    EXPECT_TRUE(BuyScript::isPurchased);
    EXPECT_EQ(text("price"), "0$");

    buy.buyText(1);
    EXPECT_EQ(text("price"), "Taken");
    // At 1/60 s a frame, 27 frames are 0.45 s, still inside the half second. The next 4 bring it
    // to about 0.52 s, just past it.
    game.step(27);
    EXPECT_EQ(text("price"), "Taken");
    game.step(4);
    EXPECT_EQ(text("price"), "0$");

    // purch belongs to the class, not to the object, so it outlives the load and the new button
    // starts as sold.
    BuyScript::purch = 1;
    load(button);
    game.step(1);
    EXPECT_EQ(text("price"), "SOLD");
}

TEST_F(SkinPurchaseTest, ThePriceButtonNeedsOnlyAsMuchAsThePriceAndTakesNothing) {
    // The price is static as well and must be set before the load, so that the label already shows
    // it after the first frame.
    BuyScript::price = 50;
    load(label("price") + R"(, { "name": "Btn", "components": [ { "type": "BuyScript", "ppname": "Bought",
                                  "priceText": "#price/Text" } ] })");
    game.step(1);
    EXPECT_EQ(text("price"), "50$");
    auto& buy = *game.object("Btn").get<BuyScript>();
    // 49 is one short and 50 is exactly enough. The balance is still 50 afterwards, because the
    // button only compares.
    MoneyText::Coin = 49;
    buy.buyText(3);
    EXPECT_FALSE(game.store->hasKey("Bought"));
    MoneyText::Coin = 50;
    buy.buyText(3);
    EXPECT_EQ(key("Bought"), 1);
    EXPECT_EQ(MoneyText::Coin, 50);
}
