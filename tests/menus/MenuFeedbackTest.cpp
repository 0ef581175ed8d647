// What the menus show a player about what just happened and what is chosen: the gift's and the
// achievements' rewards said in words, and the chosen skin, language and notification side marked.
#include <glm/vec4.hpp>

#include "menus/MenuFixture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/Keys.hpp"
#include "support/FakeClock.hpp"

// Adds a fixed clock and two readers to the menu fixture. The clock is replaced in the
// constructor, so it is in place before start loads a scene.
class MenuFeedbackTest : public MenuFixture {
protected:
    // The gift reads the local clock; a real one at a start of its epoch would leave it locked.
    MenuFeedbackTest() {
        game.engine->services().set<platform::Clock>(std::make_unique<testing_support::FakeClock>());
    }
    // Neither reader checks for null, so the named object must exist and carry the component; a
    // wrong name would not end as an ordinary failed expectation.
    std::string text(const std::string& name) {
        return game.object(name).getInChildren<platform::Text>()->text;
    }
    glm::vec4 colour(const std::string& name) { return game.object(name).get<platform::Image>()->color; }
};

TEST_F(MenuFeedbackTest, TheGiftSaysWhatItGaveThenTheWordsGo) {
    // InfoID 1 marks the first-run information as closed, so its panel does not come up with the
    // menu.
    start(0, {{keys::InfoID, 1}});
    EXPECT_FALSE(shown("GiftPop"));
    ASSERT_TRUE(press("GiftButton"));
    EXPECT_TRUE(shown("GiftPop"));
    EXPECT_EQ(text("GiftPop"), "+1000");
    // The wallet starts empty, so the balance equals the gift alone and must agree with the words
    // on the pop.
    EXPECT_EQ(game.store->getInt(keys::coins), 1000);
    // 120 frames make the two seconds named below, at 60 frames a second.
    game.step(120);
    EXPECT_FALSE(shown("GiftPop")) << "the pop stays after two seconds";
    EXPECT_FALSE(tappable("GiftButton")) << "the countdown runs";
}

TEST_F(MenuFeedbackTest, AnAchievementShowsItsBarAndItsRewardAndSaysWhatWasTaken) {
    // Written straight to the store because start takes integer values only, and before it so that
    // the scene comes up in Russian; the popup text further down depends on it.
    game.store->setString(keys::Language, "Ru");
    start(0, {{keys::InfoID, 1}, {keys::AllMoney, 5000}, {keys::EarthComplete, 0}, {keys::Jumps, 250}});
    ASSERT_TRUE(press("AchievementsButton"));
    game.step(2);
    const platform::SceneObject* box = game.object("Entry19").findChild("ProgressBox");
    // 250 jumps fill a quarter of the bar, so this entry is reached at 1000; the fill and the
    // percentage must tell the same share.
    EXPECT_FLOAT_EQ(box->findChild("Bar")->children().front()->get<platform::Image>()->fillAmount, 0.25f)
        << "a quarter of the jumps";
    EXPECT_EQ(box->findChild("Progress")->get<platform::Text>()->text, "25%");
    EXPECT_EQ(box->findChild("Prize")->getInChildren<platform::Text>()->text, "+5")
        << "the reward shows before it is reached";
    EXPECT_FALSE(shown("RewardButton19"));

    EXPECT_FALSE(game.object("Entry0").findChild("ProgressBox")->activeSelf())
        << "reached: the bar gives way";
    // Entry 0 counts as reached with the keys above, so its button can be pressed, and the five
    // crystals must arrive in the wallet as well as in the popup.
    ASSERT_TRUE(press("RewardButton0"));
    EXPECT_TRUE(shown("RewardPopup"));
    EXPECT_EQ(game.object("PopupText").get<platform::Text>()->text, "Награда получена:");
    EXPECT_EQ(text("PopupAmount"), "+5");
    EXPECT_EQ(game.store->getInt(keys::crystalls), 5);
}

// Each choice lights the control of the option in force, and only that one, before and after a
// change; the check mark goes with it.
TEST_F(MenuFeedbackTest, TheChoiceInForceIsMarked) {
    // A null open means that the control can be pressed without opening a panel first. A null mark
    // means that the control has no check mark of its own, as with the button that turns
    // notifications off.
    struct Case {
        const char* open;
        const char *now, *nowMark, *other, *otherMark, *press;
    } cases[] = {
        {"SettingsButton", "EnglishButton", "Chosen", "RussianButton", "Chosen", "RussianButton"},
        {nullptr, "NotifOnButton", "NotifCheck", "NotifOffButton", nullptr, "NotifOffButton"},
        {"SkinsButton", "SelectSkin1", "Check", "SelectSkin2", "Check", "SelectSkin2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // A game for each row keeps one choice from carrying over into the next. Skin 2 is stored
        // as purchased because a skin that is not owned cannot be chosen.
        MenuGame menu;
        menu.start(0, {{keys::InfoID, 1}, {"isPurchasedSkin_2", 1}});
        if (c.open) {
            ASSERT_TRUE(menu.press(c.open));
        }
        auto& now = menu.game.object(c.now);
        auto& other = menu.game.object(c.other);
        // A null name gives false, so the same expectations serve the controls with and without a
        // check mark.
        auto mark = [](platform::SceneObject& o, const char* name) {
            return name && o.findChild(name)->activeSelf();
        };
        // Both colours are copied before the press. Afterwards the old choice must have exactly
        // the dim colour, while the new one need only differ from it.
        const glm::vec4 lit = now.get<platform::Image>()->color, dim = other.get<platform::Image>()->color;
        EXPECT_NE(lit, dim);
        EXPECT_EQ(mark(now, c.nowMark), c.nowMark != nullptr);
        EXPECT_FALSE(mark(other, c.otherMark));
        ASSERT_TRUE(menu.press(c.press));
        EXPECT_NE(other.get<platform::Image>()->color, dim);
        EXPECT_EQ(now.get<platform::Image>()->color, dim);
        EXPECT_EQ(mark(other, c.otherMark), c.otherMark != nullptr);
        EXPECT_FALSE(mark(now, c.nowMark));
    }
}

TEST_F(MenuFeedbackTest, ALockedSkinIsSeenLargeButCannotBeChosen) {
    start(0, {{keys::InfoID, 1}});
    ASSERT_TRUE(press("SkinsButton"));
    EXPECT_EQ(game.object("LastBtn").findChild("Label")->get<platform::Text>()->text, "Master of\nOrbits");
    ASSERT_TRUE(press("SkinPicture12"));
    EXPECT_TRUE(shown("SkinPreview12"));
    // Checked with the preview open and again after it closes, so the refusal cannot come merely
    // from the preview lying over the button.
    EXPECT_FALSE(tappable("SelectSkin12"));
    ASSERT_TRUE(press("ClosePreview12"));
    EXPECT_FALSE(shown("SkinPreview12"));
    EXPECT_FALSE(tappable("SelectSkin12"));
    // A skin on sale shows its price large while it is not bought.
    ASSERT_TRUE(press("SkinPicture3"));
    const platform::SceneObject* card = game.object("SkinPreview3").findChild("PreviewCard");
    EXPECT_EQ(card->findChild("Name")->get<platform::Text>()->text, "Specs");
    const platform::SceneObject* price = card->findChild("PriceWhileUnowned")->findChild("Price");
    EXPECT_TRUE(price->activeInHierarchy());
    EXPECT_EQ(price->getInChildren<platform::Text>()->text, "1500");
    // Sets the purchase key directly instead of buying. The price must go within one frame, so the
    // open card has to follow the store and not just the state it was opened with.
    game.store->setInt("isPurchasedSkin_3", 1);
    game.step(1);
    EXPECT_FALSE(price->activeInHierarchy()) << "a bought skin still shows its price";
}
