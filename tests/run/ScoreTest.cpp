// The run's score and the stored high score, on both score components.
#include <gtest/gtest.h>

#include <limits>

#include "platform/store/Store.hpp"
#include "run/GameOverUi.hpp"
#include "run/ScoreSystem.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

// Both score components sit in one scene and share the stored key "SaveScore". Their starting high
// scores differ, 5 and 7, and both lie below the score of 119.
const char* kScene = R"({ "objects": [
  { "id": "s", "name": "Score", "components": [ { "type": "Text" } ] },
  { "id": "h", "name": "High", "components": [ { "type": "Text" } ] },
  { "id": "r", "name": "Round", "components": [ { "type": "Text" } ] },
  { "name": "Run", "components": [ { "type": "ScoreSystem", "score": "#s", "highScore": "#h",
      "scorePerRound": "#r", "scoreCounter": 119, "highScoreCounter": 5 } ] },
  { "name": "Panel", "components": [ { "type": "GameOverUi", "score": "#s", "highScoreCounter": 7 } ] } ] })";

// The fixture holds nothing. It only lets each typed test run once per score component, reached
// through its static Instance.
template <class T>
class ScoreComponents : public ::testing::Test {};
using Both = ::testing::Types<ScoreSystem, GameOverUi>;
TYPED_TEST_SUITE(ScoreComponents, Both);

}  // namespace

TYPED_TEST(ScoreComponents, AddScoreDrawsFromMinIncludedToMaxExcluded) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kScene)) << game.lastError();
    auto* s = TypeParam::Instance.get();
    ASSERT_NE(s, nullptr);
    s->scoreCounter = 0;
    // The range from 1 up to but not including 2 leaves only 1, so 50 calls must add exactly 50.
    for (int i = 0; i < 50; ++i) s->AddScore(1, 2);
    EXPECT_EQ(s->scoreCounter, 50);
    // The draw is random, so each of the 200 results is checked against the bounds 3 and 5, not
    // against a fixed sum.
    for (int i = 0; i < 200; ++i) {
        const int before = s->scoreCounter;
        s->AddScore(3, 6);
        const int added = s->scoreCounter - before;
        ASSERT_GE(added, 3);
        ASSERT_LE(added, 5);
    }
}

TYPED_TEST(ScoreComponents, TheHighScoreFollowsTheScoreOncePassedAndIsStoredOnEveryPoint) {
    TestGame game;
    // Stored before the scene loads, because the components take over the saved value while
    // loading.
    game.store->setInt("SaveScore", 120);
    ASSERT_TRUE(game.loadJson(kScene));
    auto* s = TypeParam::Instance.get();
    EXPECT_EQ(s->highScoreCounter, 120);  // the stored value replaces the scene's
    // One point brings the score to 120, level with the stored high score. The next one passes it
    // and moves both to 121.
    s->scoreCounter = 119;
    s->AddScore(1, 2);
    EXPECT_EQ(s->scoreCounter, 120);
    EXPECT_EQ(s->highScoreCounter, 120);
    s->AddScore(1, 2);
    EXPECT_EQ(s->highScoreCounter, 121);
    EXPECT_EQ(game.store->getInt("SaveScore"), 121);

    // Written even when nothing changed.
    game.store->setInt("SaveScore", 3);
    s->HighScore();
    EXPECT_EQ(game.store->getInt("SaveScore"), 121);

    // Clears only the running score. The high score stays, in memory and in the store.
    s->ResetScore();
    EXPECT_EQ(s->scoreCounter, 0);
    EXPECT_EQ(s->highScoreCounter, 121);
    EXPECT_EQ(game.store->getInt("SaveScore"), 121);
}

TYPED_TEST(ScoreComponents, TheScoreStopsAtTheLargest32BitValue) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kScene));
    auto* s = TypeParam::Instance.get();
    // Adding 3 here would run past the limit by 2, so the sum has to be capped and not wrap to a
    // negative score.
    s->scoreCounter = std::numeric_limits<int32_t>::max() - 1;
    s->AddScore(3, 4);
    EXPECT_EQ(s->scoreCounter, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(game.store->getInt("SaveScore"), std::numeric_limits<int32_t>::max());
}

TEST(ScoreSystemTest, AFreshInstallKeepsTheScenesHighScoreAndStoresItAtTheFirstPoint) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kScene));
    auto* s = ScoreSystem::Instance.get();
    EXPECT_EQ(s->highScoreCounter, 5);
    // Loading alone must not write the scene's default into the store.
    EXPECT_FALSE(game.store->hasKey("SaveScore"));
    s->AddScore(1, 2);
    EXPECT_EQ(game.store->getInt("SaveScore"), 120);  // score 120 passed the scene's 5
}

TEST(ScoreSystemTest, TextsShowTheCountersEveryFrame) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kScene));
    // The texts are filled in by the components' tick, so a frame has to pass first.
    game.step(1);
    EXPECT_EQ(game.object("Round").get<platform::Text>()->text, "119");
    EXPECT_EQ(game.object("High").get<platform::Text>()->text, "5");
}

TEST(GameOverUiTest, RestartLevelLoadsTheSceneNamedSampleScene) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kScene));
    GameOverUi::Instance->RestartLevel();
    // The new scene is in place only after a frame. The fixed index 2 below also rules out two
    // matching "not found" results.
    game.step(1);
    EXPECT_EQ(game.engine->activeSceneIndex(), game.engine->sceneList().indexOf("SampleScene"));
    EXPECT_EQ(game.engine->activeSceneIndex(), 2);
}
