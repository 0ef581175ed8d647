// The planet selection (scene 1): unlocking by finished stages, buying, the way into a bought
// planet, the text under the carousel and the reset.
#include "menus/MenuFixture.hpp"
#include "menus/SceneLoadManager.hpp"
#include "menus/StageMenuTexts.hpp"
#include "platform/ui/Button.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"

namespace {
const char* kPlanets[] = {"Earth", "Mars", "Moon", "Viol", "Desert"};

bool playable(MenuGame& t, const char* planet) {
    return t.game.object(std::string("Play") + planet).get<platform::Button>()->interactable;
}
}  // namespace

class PlanetSelectTest : public MenuFixture {};

TEST_F(PlanetSelectTest, FinishedStagesOpenPlayButtonsPicturesAndThePoolOfTheEndlessRun) {
    struct Case {
        int levelComplete;
        int playable;      // play buttons from Earth on that are interactable
        int opened;        // pictures from Mars on that are open
        bool guidesKept;   // the opened planets keep their guide text
        int stageCounter;  // -1: left as it was (9)
    };
    const Case cases[] = {
        {0, 1, 0, false, -1}, {3, 2, 1, false, 1}, {4, 3, 2, false, 2},  {5, 5, 3, false, 3},
        {6, 5, 4, false, 4},  {7, 5, 4, true, -1}, {8, 1, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelComplete);
        MenuGame t;
        t.start(1, {{keys::LevelComplete, c.levelComplete}, {keys::StageCounter, 9}});
        for (int i = 0; i < 5; ++i) EXPECT_EQ(playable(t, kPlanets[i]), i < c.playable) << kPlanets[i];
        for (int i = 1; i < 5; ++i) {
            const bool open = i <= c.opened;
            const std::string p = kPlanets[i];
            EXPECT_EQ(t.game.object("Page" + p).findChild("Open")->activeSelf(), open) << p;
            EXPECT_EQ(t.game.object("Page" + p).findChild("Locked")->activeSelf(), !open) << p;
            EXPECT_EQ(t.game.object("Page" + p).findChild("Guide")->activeSelf(), !open || c.guidesKept) << p;
        }
        EXPECT_EQ(t.game.store->getInt(keys::StageCounter), c.stageCounter < 0 ? 9 : c.stageCounter);
    }
}

TEST_F(PlanetSelectTest, APlanetNeedsMoreCoinsThanItsPriceAndABoughtOneCanBeEntered) {
    start(1, {{keys::coins, 1000}});
    EXPECT_FALSE(shown("InAppPanel"));
    ASSERT_TRUE(press("BuyMars"));
    EXPECT_TRUE(shown("InAppPanel")) << "exactly the price is not enough";
    EXPECT_EQ(MoneyText::Coin, 1000);
    EXPECT_FALSE(game.store->hasKey(keys::BoughtPlanet));

    MenuGame t;
    t.start(1, {{keys::coins, 1001}});
    EXPECT_FALSE(t.tappable("EnterMars")) << "the buy button covers the way in";
    ASSERT_TRUE(t.press("BuyMars"));
    EXPECT_EQ(MoneyText::Coin, 1);
    EXPECT_EQ(t.game.store->getInt(keys::coins), 1);
    EXPECT_EQ(t.game.store->getInt(keys::BoughtPlanet), 1);
    EXPECT_FALSE(t.shown("BuyMars"));
    EXPECT_FALSE(t.shown("InAppPanel"));
    ASSERT_TRUE(t.press("EnterMars"));
    EXPECT_TRUE(t.reach(4)) << "a bought planet is playable though Earth is not finished";
}

TEST_F(PlanetSelectTest, LaterVisitsHideTheBuyButtonsOfWhatWasBought) {
    const char* buys[] = {"BuyMars", "BuyMoon", "BuyViol", "BuyDesert"};
    for (int bought = 0; bought <= 4; ++bought) {
        SCOPED_TRACE(bought);
        MenuGame t;
        t.start(1, {{keys::BoughtPlanet, bought}});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(t.shown(buys[i]), i >= bought) << buys[i];
            EXPECT_EQ(t.tappable(std::string("Enter") + kPlanets[i + 1]), i < bought) << kPlanets[i + 1];
        }
    }
}

TEST_F(PlanetSelectTest, BuyingACheaperPlanetAfterADearerOneKeepsTheDearerOne) {
    start(1, {{keys::coins, 20000}});
    ASSERT_TRUE(press("BuyMoon"));
    EXPECT_EQ(game.store->getInt(keys::BoughtPlanet), 2);
    ASSERT_TRUE(press("BuyMars"));
    EXPECT_EQ(MoneyText::Coin, 20000 - 3000 - 1000);
    EXPECT_EQ(game.store->getInt(keys::BoughtPlanet), 2) << "the Moon stays bought";
}

TEST_F(PlanetSelectTest, ResetWipesTheStoreAndTheWalletAndRelocksAfterAConfirmation) {
    start(1, {{keys::coins, 700}, {keys::crystalls, 40}, {keys::LevelComplete, 6}, {keys::InfoID, 1}});
    EXPECT_EQ(MoneyText::Coin, 700);
    ASSERT_TRUE(press("ResetButton"));
    EXPECT_TRUE(shown("ResetPanel"));
    EXPECT_FALSE(tappable("BackButton")) << "the confirmation stands in front";
    ASSERT_TRUE(press("ResetCancelButton"));
    EXPECT_EQ(game.store->getInt(keys::coins), 700);

    // Reset itself relocks on the screen; the confirmation also reloads it.
    auto& manager = *game.scene().findComponent<SceneLoadManager>();
    manager.Reset();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(playable(*this, kPlanets[i]), i == 0) << kPlanets[i];
    EXPECT_EQ(MoneyText::Coin, 0);
    EXPECT_EQ(CrystallText::Crystall, 0);
    game.step(10);  // the balance displays write memory back: nothing of the old wallet returns
    EXPECT_EQ(game.store->getInt(keys::coins), 0);
    EXPECT_EQ(game.store->getInt(keys::crystalls), 0);
    EXPECT_FALSE(game.store->hasKey(keys::LevelComplete));

    game.store->setInt(keys::coins, 300);
    ASSERT_TRUE(press("ResetButton"));
    ASSERT_TRUE(press("ResetConfirmButton"));
    game.step(2);
    EXPECT_EQ(game.engine->activeSceneIndex(), 1);
    EXPECT_FALSE(game.store->hasKey(keys::InfoID));
    EXPECT_EQ(MoneyText::Coin, 0);
}

TEST_F(PlanetSelectTest, PlayAndBackGoWhereTheySayAndTheMenuRunsAfterAPausedRun) {
    start(1);
    ASSERT_TRUE(press("PlayEarth"));
    ASSERT_TRUE(reach(3));
    game.engine->time().scale = 0.0f;  // paused in the run
    game.engine->loadScene(1);
    ASSERT_TRUE(reach(1));
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    ASSERT_TRUE(press("BackButton"));
    ASSERT_TRUE(reach(0));
    game.engine->time().scale = 0.0f;
    game.engine->loadScene(0);
    game.step(3);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
}

TEST(StageMenuTextsTest, TheFirstRowWhoseStrictBoundsHoldPicksTheText) {
    const std::pair<float, int> cases[] = {
        {0.0f, 0}, {-0.12f, 0}, {-0.13f, -1}, {0.13f, -1}, {0.2f, 1},  {0.35f, -1},
        {0.4f, 2}, {0.47f, 2},  {0.5f, 3},    {0.6f, 3},   {0.7f, -1}, {0.75f, -1},
        {0.8f, 4}, {0.88f, 4},  {0.9f, 5},    {1.0f, 5},   {3.0f, 5},
    };
    for (const auto& [p, entry] : cases) EXPECT_EQ(StageMenuTexts::entryFor(p), entry) << p;
}

// The back key in the real menu scenes: an open panel closes first, then the screen goes back.
TEST_F(PlanetSelectTest, TheBackKeyClosesTheOpenPanelThenLeavesTheScreen) {
    start(1);
    ASSERT_TRUE(press("ResetButton"));
    ASSERT_TRUE(shown("ResetConfirmButton"));
    key(platform::Key::Escape);
    EXPECT_FALSE(shown("ResetConfirmButton")) << "the confirmation closes and nothing is erased";
    EXPECT_EQ(game.engine->activeSceneIndex(), 1);
    key(platform::Key::Escape);
    ASSERT_TRUE(reach(0));

    game.store->setInt(keys::InfoID, 1);
    game.engine->loadScene(0);
    game.step(3);
    for (const char* opener : {"AchievementsButton", "SettingsButton", "SkinsButton", "StoreButton"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(press(opener));
        game.step(2);
        key(platform::Key::Escape);
        game.step(2);
        EXPECT_TRUE(tappable("PlayButton")) << "the panel is still in front";
    }
    key(platform::Key::Escape);
    game.step(3);
    EXPECT_EQ(game.engine->activeSceneIndex(), 0) << "the main menu has no way back";
}
