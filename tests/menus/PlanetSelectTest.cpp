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
// The position is the planet's number: BoughtPlanet and OnClick use the same numbers, with 1 for
// Mars and 4 for Desert. The names also complete object names such as "PlayMars" and "PageMars",
// so they must match the scene.
const char* const kPlanets[] = {"Earth", "Mars", "Moon", "Viol", "Desert"};

// Reads the button's own state and not whether a tap would reach it, so it also holds for a page
// that is covered or out of view; tappable is the stricter question.
bool playable(MenuGame& t, const char* planet) {
    return t.game.object(std::string("Play") + planet).get<platform::Button>()->interactable;
}
}  // namespace

class PlanetSelectTest : public MenuFixture {};

// A planet is open or closed alike on the carousel and on the shelf: open, it shows no lock, no
// hint and no price and can be played; closed, it shows all three.
namespace {
// Here open is how many planets after Earth are open, counted in order: 2 means that Mars and Moon
// are open while Viol and Desert are closed. Earth is left out because it has no closed state to
// compare.
void expectPlanets(MenuGame& t, int open) {
    for (int i = 1; i < 5; ++i) {
        const std::string p = kPlanets[i];
        SCOPED_TRACE(p);
        const bool o = i <= open;
        EXPECT_EQ(playable(t, p.c_str()), o);
        EXPECT_EQ(t.game.object("Page" + p).findChild("Open")->activeSelf(), o);
        EXPECT_EQ(t.game.object("Page" + p).findChild("Locked")->activeSelf(), !o);
        EXPECT_EQ(t.game.object("Page" + p).findChild("Guide")->activeSelf(), !o);
        // The shelf half of the check: the buy button lies over the way in, so exactly one of the
        // two should be usable for a planet.
        EXPECT_EQ(t.shown("Buy" + p), !o);
        EXPECT_EQ(t.tappable("Enter" + p), o);
    }
}
}  // namespace

TEST_F(PlanetSelectTest, FinishedStagesAndPurchasesOpenPlanetsAlikeOnTheCarouselAndTheShelf) {
    struct Case {
        int levelComplete;
        int bought;        // "BoughtPlanet"
        int open;          // planets from Mars on that are open
        int stageCounter;  // stored before: 2; it never goes down
    };
    // The larger of the two sources wins: LevelComplete 5 opens three planets, so buying one adds
    // nothing, while 4 opens two and a purchase of 3 makes it three. Values past the range, 8 and
    // 9, open none. StageCounter follows the stages alone, so {0, 4} opens all four planets and
    // leaves it at 2.
    const Case cases[] = {
        {0, 0, 0, 2}, {3, 0, 1, 2}, {4, 0, 2, 2}, {5, 0, 3, 3}, {6, 0, 4, 4}, {7, 0, 4, 4},
        {8, 0, 0, 2}, {0, 2, 2, 2}, {4, 3, 3, 2}, {5, 1, 3, 3}, {0, 4, 4, 2}, {0, 9, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelComplete << " / " << c.bought);
        MenuGame t;
        t.start(1, {{keys::LevelComplete, c.levelComplete},
                    {keys::BoughtPlanet, c.bought},
                    {keys::StageCounter, 2}});
        EXPECT_TRUE(playable(t, "Earth"));
        expectPlanets(t, c.open);
        EXPECT_EQ(t.game.store->getInt(keys::StageCounter), c.stageCounter);
    }
}

TEST_F(PlanetSelectTest, ExactMoneyBuysAPlanetWhichOpensAtOnceAsOnLaterVisits) {
    start(1, {{keys::coins, 999}});
    EXPECT_FALSE(shown("InAppPanel"));
    EXPECT_FALSE(tappable("BuyMars")) << "greyed out: 999 coins do not buy Mars";
    // The press is reported as not made, because the button is greyed out, yet it still has to
    // bring up the store panel with its reason.
    EXPECT_FALSE(press("BuyMars"));
    EXPECT_TRUE(shown("InAppPanel")) << "too few coins open the store";
    EXPECT_TRUE(shown("NotEnoughCoins")) << "and say why";
    EXPECT_EQ(MoneyText::Coin, 999);
    EXPECT_FALSE(game.store->hasKey(keys::BoughtPlanet));

    // MoneyText::Coin is static and so shared by both games; the checks on the first one are
    // finished before this one starts.
    MenuGame t;
    t.start(1, {{keys::coins, 1000}});
    EXPECT_FALSE(t.tappable("EnterMars")) << "the buy button covers the way in";
    ASSERT_TRUE(t.press("BuyMars"));
    EXPECT_EQ(MoneyText::Coin, 0);
    EXPECT_EQ(t.game.store->getInt(keys::coins), 0);
    EXPECT_EQ(t.game.store->getInt(keys::BoughtPlanet), 1);
    EXPECT_FALSE(t.shown("InAppPanel"));
    expectPlanets(t, 1);
    t.game.engine->loadScene(1);
    ASSERT_TRUE(t.reach(1));
    // Scene 1 is already the active one, so reach returns without running a frame. These steps are
    // what let the reload take effect, and the planets are then read from the saved purchase.
    t.game.step(3);
    expectPlanets(t, 1);
    ASSERT_TRUE(t.press("EnterMars"));
    // Mars is scene 4; Earth, started from its own play button in a later test, is scene 3.
    EXPECT_TRUE(t.reach(4)) << "a bought planet is playable though Earth is not finished";
}

TEST_F(PlanetSelectTest, LaterVisitsHideTheBuyButtonsOfWhatWasBought) {
    const char* buys[] = {"BuyMars", "BuyMoon", "BuyViol", "BuyDesert"};
    for (int bought = 0; bought <= 4; ++bought) {
        SCOPED_TRACE(bought);
        MenuGame t;
        t.start(1, {{keys::BoughtPlanet, bought}});
        for (int i = 0; i < 4; ++i) {
            // buys[i] belongs to kPlanets[i + 1], since Earth is not for sale. With bought at 2,
            // the buttons for Mars and Moon are gone and those for Viol and Desert remain.
            EXPECT_EQ(t.shown(buys[i]), i >= bought) << buys[i];
            EXPECT_EQ(t.tappable(std::string("Enter") + kPlanets[i + 1]), i < bought) << kPlanets[i + 1];
        }
    }
}

TEST_F(PlanetSelectTest, BuyingADearerPlanetOpensTheOnesBeforeItAndACheaperOneKeepsIt) {
    start(1, {{keys::coins, 20000}});
    ASSERT_TRUE(press("BuyMoon"));
    EXPECT_EQ(game.store->getInt(keys::BoughtPlanet), 2);
    expectPlanets(*this, 2);
    // Mars has no buy button left to press once the Moon is bought, so the purchase is called
    // directly. It takes its 1000 coins, but BoughtPlanet must keep the higher number, as writing
    // 1 would close the Moon again.
    game.scene().findComponent<SceneLoadManager>()->OnClick(1);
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
    // Called without the confirmation, so the scene is not reloaded and the checks below see what
    // Reset itself does to the buttons and to the balances in memory.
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
    // The time scale belongs to the engine and outlives a scene, so without the menu setting it
    // back to 1 the screen would stand still after a paused run.
    game.engine->time().scale = 0.0f;  // paused in the run
    game.engine->loadScene(1);
    ASSERT_TRUE(reach(1));
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    ASSERT_TRUE(press("BackButton"));
    ASSERT_TRUE(reach(0));
    game.engine->time().scale = 0.0f;
    game.engine->loadScene(0);
    // A reload of the scene that is already active cannot be awaited with reach, so a fixed number
    // of frames is run.
    game.step(3);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
}

TEST(StageMenuTextsTest, TheFirstRowWhoseStrictBoundsHoldPicksTheText) {
    // Values between two rows give -1: 0.6 is still in row 3 and 0.8 in row 4, but 0.7 and 0.75
    // match neither. Row 0 reaches to both sides of zero, with -0.12 inside and -0.13 outside, and
    // row 5 still holds at 3.0.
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
    // key sends a press and a release in separate frames, so this is a new press. With the panel
    // gone, it leaves for scene 0.
    key(platform::Key::Escape);
    ASSERT_TRUE(reach(0));

    // The main menu was entered with InfoID unset; storing 1 and loading again brings it up
    // without the first-run information, so the panels opened below are the ones the key has to
    // close.
    game.store->setInt(keys::InfoID, 1);
    game.engine->loadScene(0);
    game.step(3);
    for (const char* opener : {"AchievementsButton", "SettingsButton", "SkinsButton", "StoreButton"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(press(opener));
        game.step(2);
        key(platform::Key::Escape);
        game.step(2);
        // tappable fails while something lies over the button, so it shows that the panel has
        // really gone and the next opener can be reached.
        EXPECT_TRUE(tappable("PlayButton")) << "the panel is still in front";
    }
    key(platform::Key::Escape);
    game.step(3);
    EXPECT_EQ(game.engine->activeSceneIndex(), 0) << "the main menu has no way back";
}
