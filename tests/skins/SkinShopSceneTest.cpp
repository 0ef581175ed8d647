// The skin shop of the main menu as a player reaches it: opened by "SkinsButton", bought and chosen
// only through what a tap can reach, described in the player's language.
#include "menus/MenuFixture.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "skins/SkinShopPurchase.hpp"
#include "state/Keys.hpp"

// Drives the real menu scene rather than a small one built in the test. openShop() fills the
// store, starts scene 0 and presses "SkinsButton"; from there the tests act through press() and
// read back the store, the labels and what is shown. Slots count from 1 to 12 and skin numbers
// from 0 to 11, so slot 4 is stored as skin 3.
class SkinShopSceneTest : public MenuFixture {
protected:
    // The purchase count is static and survives from one test to the next, so it is cleared before
    // each.
    SkinShopSceneTest() { SkinShopPurchase::skinBuy = 0; }
    void openShop(std::initializer_list<std::pair<const char*, int>> keys) {
        start(0, keys);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in the same test may just follow from the shop not opening.
        ASSERT_TRUE(press("SkinsButton"));
        game.step(2);
    }
    // Reads the text below the button object, not on it. The object must exist and have a Text
    // among its children.
    std::string label(int slot) {
        return game.object("SelectSkin" + std::to_string(slot)).getInChildren<platform::Text>()->text;
    }
    // Skin numbers whose name is shown.
    std::string namesShown() {
        // Each number is followed by a space, so one name gives "3 " and none gives an empty
        // string. All twelve slots are checked, so a second name left visible changes the result.
        std::string out;
        for (int slot = 1; slot <= 12; ++slot)
            if (shown("SkinName" + std::to_string(slot))) out += std::to_string(slot - 1) + " ";
        return out;
    }
};

TEST_F(SkinShopSceneTest, AFreshShopOffersEverySkinButTheFirstAndTheAchievementOne) {
    openShop({{keys::InfoID, 1}});
    EXPECT_FALSE(tappable("PlayButton")) << "the shop stands in front of the menu";
    EXPECT_EQ(label(1), "Selected");
    for (int slot = 2; slot <= 12; ++slot) EXPECT_EQ(label(slot), "Select") << slot;
    EXPECT_TRUE(tappable("SelectSkin1"));
    for (int slot = 2; slot <= 11; ++slot) {
        // Offered, but greyed out with no money: a tap is refused, not taken.
        const auto& buy = game.object("BuySkin" + std::to_string(slot));
        // Reachable means that nothing covers the button; tappable also needs it to accept the
        // tap. Checking both tells a greyed button from one hidden behind something.
        EXPECT_TRUE(ui.reachable(game.scene(), buy)) << slot;
        EXPECT_FALSE(tappable("BuySkin" + std::to_string(slot))) << slot;
        EXPECT_FALSE(tappable("SelectSkin" + std::to_string(slot)))
            << "unowned slot " << slot << " can be chosen";
    }
    EXPECT_FALSE(tappable("SelectSkin12"));
    EXPECT_EQ(namesShown(), "0 ");
    ASSERT_TRUE(press("ShopBackButton"));
    EXPECT_TRUE(tappable("PlayButton"));
}

TEST_F(SkinShopSceneTest, ABoughtSkinCanBeChosenAndIsDescribed) {
    // Slot 4 costs 2000, so one coin must be left in the store and on the display.
    openShop({{keys::InfoID, 1}, {keys::coins, 2001}});
    ASSERT_TRUE(press("BuySkin4"));
    EXPECT_EQ(game.store->getInt(keys::coins), 1);
    EXPECT_EQ(game.object("Coins").getInChildren<platform::Text>()->text, "1") << "the balance is live";
    ASSERT_TRUE(press("SelectSkin4"));
    EXPECT_EQ(game.store->getInt(keys::SkinId), 3);
    EXPECT_EQ(label(4), "Selected");
    // Choosing a skin must also release the previous one, or two slots would read "Selected".
    EXPECT_EQ(label(1), "Select");
    EXPECT_EQ(namesShown(), "3 ");
    EXPECT_EQ(game.store->getInt(keys::SkinBuy), 1);
    // "Selected" does not look like "Select".
    const auto tint = [&](int slot) {
        return game.object("SelectSkin" + std::to_string(slot)).get<platform::Button>()->normalColor;
    };
    EXPECT_NE(tint(4), tint(1));
}

TEST_F(SkinShopSceneTest, ALockedSkinIsShownLargeByATapOnItsPictureAndStaysUnworn) {
    openShop({{keys::InfoID, 1}});
    ASSERT_TRUE(press("SkinPicture8"));
    game.step(1);
    // Slot 8 is skin 7. Its name appears although the skin is not owned, because the description
    // follows the picture that was tapped.
    EXPECT_EQ(namesShown(), "7 ");
    // Comparing the two paths keeps the test independent of which art file the slot uses.
    EXPECT_EQ(game.object("WornSkin").get<platform::Image>()->picture.path,
              game.object("SkinPicture8").get<platform::Image>()->picture.path);
    EXPECT_EQ(game.store->getInt(keys::SkinId), 0) << "looking is not wearing";
    EXPECT_FALSE(tappable("SelectSkin8"));
    EXPECT_EQ(label(1), "Selected");
    // The achievement skin's lock names the achievement that opens it.
    EXPECT_EQ(game.object("LastBtn").getInChildren<platform::Text>()->text, "Master of\nOrbits");
}

TEST_F(SkinShopSceneTest, ShortOfMoneyTheButtonIsGreyAndATapOpensTheStoreSayingWhy) {
    // One below a price in each currency: 2000 coins for slot 4 and 35 crystals for slot 8. Slot 3
    // at 1500 is still affordable and shows that the grey is decided per button.
    openShop({{keys::InfoID, 1}, {keys::coins, 1999}, {keys::crystalls, 34}});
    EXPECT_TRUE(tappable("BuySkin3")) << "1500 coins: enough";
    EXPECT_FALSE(tappable("BuySkin4")) << "2000 coins: not enough";
    EXPECT_FALSE(tappable("BuySkin8")) << "35 crystals: not enough";
    EXPECT_FALSE(shown("NotEnoughCoins"));
    // press() reports false for a refused tap, yet the tap still has an effect: it opens the
    // store. The call is the action of this step, not just a check.
    EXPECT_FALSE(press("BuySkin4"));
    EXPECT_TRUE(shown("InAppPanel"));
    EXPECT_TRUE(shown("NotEnoughCoins")) << "the store opens with the reason";
    EXPECT_FALSE(shown("NotEnoughCrystals"));
    EXPECT_TRUE(tappable("InAppCloseButton")) << "the line takes no tap";
    EXPECT_FALSE(tappable("BuySkin3")) << "the store stands in front of the shop";
    EXPECT_EQ(game.store->getInt(keys::coins), 1999);
    ASSERT_TRUE(press("InAppCloseButton"));
    game.step(200);
    EXPECT_FALSE(shown("NotEnoughCoins")) << "the line goes by itself";
    // The second refusal is for crystals, so the other line must appear. It comes after the coin
    // line has gone, which keeps the two apart.
    EXPECT_FALSE(press("BuySkin8"));
    EXPECT_TRUE(shown("NotEnoughCrystals"));
    EXPECT_EQ(game.store->getInt(keys::crystalls), 34);
    ASSERT_TRUE(press("InAppCloseButton"));
    EXPECT_TRUE(tappable("BuySkin3"));
}

TEST_F(SkinShopSceneTest, TheAchievementUncoversTheLastSlot) {
    openShop({{keys::InfoID, 1}, {keys::LastSkin, 1}});
    ASSERT_TRUE(press("SelectSkin12"));
    EXPECT_EQ(game.store->getInt(keys::SkinId), 11);
    EXPECT_EQ(namesShown(), "11 ");
}

TEST_F(SkinShopSceneTest, NamesAndDescriptionsFollowTheLanguage) {
    // Russian is set before the shop opens and English while it is open, so both the first texts
    // and a live change are covered. One frame is enough for the switch.
    game.store->setString(keys::Language, "Ru");
    openShop({{keys::InfoID, 1}, {keys::SkinId, 3}});
    EXPECT_EQ(game.object("SkinName4").get<platform::Text>()->text, "Заплатка");
    EXPECT_EQ(label(1), "Выбран") << "code writes the choose labels in English";
    EXPECT_EQ(label(2), "Выбрать");
    game.store->setString(keys::Language, "Eng");
    game.step(1);
    EXPECT_EQ(game.object("SkinName4").get<platform::Text>()->text, "Patch");
    EXPECT_EQ(label(1), "Selected");
    EXPECT_EQ(label(2), "Select");
}

TEST_F(SkinShopSceneTest, TheMenuHeroAndTheShopButtonWearTheChosenSkin) {
    // The shop is never opened here: the menu alone has to take the skin from the store.
    start(0, {{keys::InfoID, 1}, {keys::SkinId, 7}});
    EXPECT_EQ(game.object("Hero").get<platform::SpriteRenderer>()->picture.path, "art/skins/Batman.svg");
    EXPECT_EQ(game.object("SkinsButton").findChild("Icon")->get<platform::Image>()->picture.path,
              "art/skins/Batman.svg");
}

TEST_F(SkinShopSceneTest, TheBackKeyClosesTheStorePanelFirstThenTheShop) {
    openShop({{keys::InfoID, 1}, {keys::coins, 10}});
    press("BuySkin2");  // refused: too few coins open the store
    ASSERT_TRUE(shown("InAppPanel"));
    // One press closes one layer: the store panel goes and the shop behind it stays. The second
    // press closes the shop without leaving the menu scene.
    key(platform::Key::Escape);
    EXPECT_FALSE(shown("InAppPanel"));
    EXPECT_TRUE(shown("SkinShop"));
    key(platform::Key::Escape);
    EXPECT_FALSE(shown("SkinShop"));
    EXPECT_EQ(game.engine->activeSceneIndex(), 0);
}
