// The rewarded-ad placements over a scripted ad service, and the mediation placements.
#include <gtest/gtest.h>

#include <climits>

#include "ads/DoubleRewAd.hpp"
#include "ads/LifeAd.hpp"
#include "ads/RewAd.hpp"
#include "ads/demoSource.hpp"
#include "platform/services/AdSettings.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"
#include "support/FakeAdService.hpp"
#include "support/FakeMediation.hpp"
#include "support/TestGame.hpp"

namespace {
// Each placement on its own button (hidden until shown), the two run displays, and a revive
// whose character lies hidden under the game-over panel.
const char* kScene = R"({ "objects": [
    { "id": "gems", "name": "GemsButton", "active": false,
      "components": [ { "type": "Button", "onClick": [ { "target": "#gems/RewAd", "op": "ShowAd" } ] }, { "type": "RewAd" } ] },
    { "id": "life", "name": "LifeButton", "active": false,
      "components": [ { "type": "Button", "onClick": [ { "target": "#life/LifeAd", "op": "ShowAd" } ] }, { "type": "LifeAd" } ] },
    { "id": "stageDouble", "name": "StageDouble", "active": false,
      "components": [ { "type": "Button", "onClick": [ { "target": "#stageDouble/DoubleRewAd", "op": "ShowAd" } ] }, { "type": "DoubleRewAd", "stage": true } ] },
    { "id": "endlessDouble", "name": "EndlessDouble", "active": false,
      "components": [ { "type": "Button", "onClick": [ { "target": "#endlessDouble/DoubleRewAd", "op": "ShowAd" } ] }, { "type": "DoubleRewAd", "stage": false } ] },
    { "name": "Displays", "components": [ { "type": "UIManager" }, { "type": "UIManagerInfifnity" } ] },
    { "id": "player", "name": "Player", "active": false },
    { "id": "over", "name": "GameOver" },
    { "name": "ReviveControl", "components": [ { "type": "Revive", "player": "#player", "gameOver": "#over" } ] },
    { "id": "status", "name": "Status", "components": [ { "type": "Text" } ] },
    { "name": "Mediation", "components": [ { "type": "demoSource", "Rewardstatustxt": "#status", "stage": true } ] }
  ] })";

// Holds a game with a fake ad service and a fake mediation service in place of real ones. A test
// shows a placement with offer(), presses its button, then plays the viewer's part through the ad
// or through mediation->finish(), and reads the rewards from the static balances, the displays and
// the store.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        // The balances and the displays' Instance slots are static and outlive a single test,
        // while the tests below count from a Crystall of 0.
        testing_support::freshProcessCounters();
        // The three services go in before the scene is loaded, so components find them from their
        // first callback on. The unit ids differ, which lets a test tell from an ad's unitId which
        // placement asked for it.
        auto settings = std::make_unique<platform::AdSettings>();
        settings->crystalsUnitId = "crystals-unit";
        settings->reviveUnitId = "revive-unit";
        settings->doubleUnitId = "double-unit";
        settings->mediationAppKey = "orbithop1";
        game.engine->services().set<platform::AdSettings>(std::move(settings));
        auto a = std::make_unique<testing_support::FakeAdService>();
        // The raw pointer is taken before the move: the engine's services own the fake afterwards,
        // and the fixture only looks at it.
        ads = a.get();
        game.engine->services().set<platform::AdService>(std::move(a));
        auto m = std::make_unique<testing_support::FakeMediation>();
        mediation = m.get();
        game.engine->services().set<platform::MediationService>(std::move(m));
        EXPECT_TRUE(game.loadJson(kScene)) << game.lastError();
        game.step();
    }
    // Shows the placement's object: a fresh ad is asked for and loads.
    testing_support::FakeAdService::Ad& offer(std::string_view name) {
        // The object starts inactive in the scene, so this is its first showing; the step lets the
        // component run before the newest ad is fetched. An object that is already active has to
        // be hidden first to count as shown again.
        game.object(name).setActive(true);
        game.step();
        return ads->last();
    }
    platform::Button& button(std::string_view name) { return *game.object(name).get<platform::Button>(); }
    platform::Store& store() { return *game.store; }

    testing_support::TestGame game;
    testing_support::FakeAdService* ads = nullptr;
    testing_support::FakeMediation* mediation = nullptr;
};
}  // namespace

TEST_F(AdsTest, EachPlacementLoadsAFreshAdForItsUnitWhenShownAndRewardsOnlyAWatchedOne) {
    auto& ad = offer("GemsButton");
    EXPECT_EQ(ad.unitId, "crystals-unit");
    EXPECT_TRUE(ad.loadRequested);
    EXPECT_TRUE(button("GemsButton").interactable);
    button("GemsButton").click();
    EXPECT_EQ(ad.shows, 1);
    game.step();
    EXPECT_FALSE(button("GemsButton").interactable);  // spent until shown again
    // Closing early leaves the balance at 0; watching the same ad to its end then pays 3, in the
    // static balance and in the store alike.
    ad.closeEarly();
    EXPECT_EQ(CrystallText::Crystall, 0);
    ad.watch();
    EXPECT_EQ(CrystallText::Crystall, 3);
    EXPECT_EQ(store().getInt(keys::crystalls), 3);

    // Hiding and showing the button again must produce a second ad, hence two in the list, and not
    // bring back the spent one.
    game.object("GemsButton").setActive(false);
    EXPECT_EQ(offer("GemsButton").unitId, "crystals-unit");
    EXPECT_EQ(ads->ads.size(), 2u);
    EXPECT_EQ(offer("LifeButton").unitId, "revive-unit");
    EXPECT_EQ(offer("StageDouble").unitId, "double-unit");
}

TEST_F(AdsTest, NoAdLoadedMeansAGreyButtonAndNothingShown) {
    // Set before offer(), because the ad is requested and its load answered while the placement is
    // being shown.
    ads->loadsSucceed = false;
    auto& ad = offer("GemsButton");
    EXPECT_FALSE(button("GemsButton").interactable);
    // Calls the operation directly, past the grey button, so the placement itself has to refuse an
    // ad that is not loaded.
    game.object("GemsButton").get<RewAd>()->ShowAd();
    EXPECT_EQ(ad.shows, 0);

    // Ads off altogether (no service): the null service's ads never load.
    game.engine->services().reset<platform::AdService>();
    // The service owned the fake and its ads, so neither ads nor ad is used after the reset.
    game.object("LifeButton").setActive(true);
    game.step();
    EXPECT_FALSE(button("LifeButton").interactable);
}

TEST_F(AdsTest, AWatchedReviveAdRevivesAndCountsFromTheStoredCounter) {
    // Stored after the scene has loaded; a result of 3 rather than 1 shows that counting goes on
    // from the stored value.
    store().setInt(keys::ReviveChecked, 2);
    auto& ad = offer("LifeButton");
    button("LifeButton").click();
    ad.watch();
    EXPECT_TRUE(game.object("Player").activeSelf());
    EXPECT_FALSE(game.object("GameOver").activeSelf());
    EXPECT_EQ(store().getInt(keys::ReviveChecked), 3);
}

TEST_F(AdsTest, DoublingPaysTheRoundsCoinsOfTheChosenModeAndItsCounterSaturates) {
    // Different amounts for the two modes show which display was paid from: the stage ad takes the
    // balance from 100 to 140 and the round from 40 to 80, with the endless round still at 7.
    UIManager::Instance->coinPerRound = 40;
    UIManagerInfifnity::Instance->coinPerRound = 7;
    MoneyText::Coin = 100;
    auto& stageAd = offer("StageDouble");
    button("StageDouble").click();
    stageAd.watch();
    EXPECT_EQ(MoneyText::Coin, 140);
    EXPECT_EQ(UIManager::Instance->coinPerRound, 80);
    EXPECT_EQ(UIManagerInfifnity::Instance->coinPerRound, 7);
    EXPECT_EQ(store().getInt(keys::RewardChecked), 1);

    // One more would overflow the int, so the counter has to stay at INT_MAX while the reward is
    // still paid: 140 + 7 = 147 coins, and the round goes from 7 to 14.
    store().setInt(keys::RewardChecked, INT_MAX);
    auto& endlessAd = offer("EndlessDouble");
    button("EndlessDouble").click();
    endlessAd.watch();
    EXPECT_EQ(MoneyText::Coin, 147);
    EXPECT_EQ(UIManagerInfifnity::Instance->coinPerRound, 14);
    EXPECT_EQ(store().getInt(keys::RewardChecked), INT_MAX);
}

TEST_F(AdsTest, MediationRewardsFollowOnlyAVideoWatchedToTheEnd) {
    using Format = platform::MediationService::Format;
    EXPECT_EQ(mediation->appKey, "orbithop1");
    EXPECT_EQ(mediation->formats, (std::vector<Format>{Format::RewardedVideo, Format::Interstitial,
                                                       Format::OfferWall, Format::Banner}));
    auto* source = game.object("Mediation").get<demoSource>();
    auto status = [this] { return game.object("Status").get<platform::Text>()->text; };
    EXPECT_EQ(status(), "False");
    // These calls come while no video is available, so neither crystals nor a revive may follow,
    // then or later.
    source->ShowRewardGem();  // no video: nothing granted
    source->ShowRewardLife();
    EXPECT_EQ(CrystallText::Crystall, 0);
    EXPECT_FALSE(game.object("Player").activeSelf());

    mediation->available = true;
    // The status text follows availability on a tick, so a step is needed before it reads True.
    game.step();
    EXPECT_EQ(status(), "True");
    source->ShowRewardGem();
    EXPECT_EQ(CrystallText::Crystall, 0);  // not before the video has been watched
    mediation->finish(true);
    EXPECT_EQ(CrystallText::Crystall, 3);
    // finish(false) is a video closed before its end: the character stays hidden. The same request
    // finished with true revives it and takes the counter from 4 to 5.
    source->ShowRewardLife();
    mediation->finish(false);
    EXPECT_FALSE(game.object("Player").activeSelf());
    store().setInt(keys::ReviveChecked, 4);
    source->ShowRewardLife();
    mediation->finish(true);
    EXPECT_TRUE(game.object("Player").activeSelf());
    EXPECT_EQ(store().getInt(keys::ReviveChecked), 5);

    // The component is set to stage mode in the scene, so doubling works on the stage display's
    // round: 10 becomes 20.
    UIManager::Instance->coinPerRound = 10;
    source->ShowRewardDouble();
    mediation->finish(true);
    EXPECT_EQ(UIManager::Instance->coinPerRound, 20);
    EXPECT_EQ(store().getInt(keys::RewardChecked), 1);
}
