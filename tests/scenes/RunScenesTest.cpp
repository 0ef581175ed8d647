// The real scenes: each loads, and the run scenes hold together (revive, piece changes, panels).
#include <gtest/gtest.h>

#include "mapgen/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/PlayerMovement.hpp"
#include "state/CrystallText.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

// A game with the user-interface system, so named buttons can be pressed as a script does.
struct SceneGame : TestGame {
    platform::UiSystem ui;
    SceneGame() { engine->addSystem(&ui); }
    bool press(const std::string& name) { return ui.press(scene(), name); }
    PlayerMovement& player() { return *object("Player").get<PlayerMovement>(); }
};

}  // namespace

TEST(SceneListTest, EverySceneOfTheListLoads) {
    SceneGame game;
    const auto& list = game.engine->sceneList();
    ASSERT_EQ(list.scenes.size(), 8u);
    EXPECT_EQ(list.indexOf("SampleScene"), 2);
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i) {
        EXPECT_TRUE(game.loadScene(i)) << i << ": " << game.lastError();
        game.step(3);
    }
}

TEST(RunScenesTest, ADeadCharacterWithTenCrystalsIsRevivedThroughTheReviveButton) {
    for (int index : {2, 3, 7}) {
        SceneGame game;
        game.store->setInt("crystalls", 10);
        ASSERT_TRUE(game.loadScene(index)) << game.lastError();
        game.step(120);  // past the start countdown
        const int crystals = CrystallText::Crystall;
        game.player().health = 0.0f;
        game.step(2);
        ASSERT_FALSE(game.object("Player").activeSelf());
        ASSERT_TRUE(game.press("ReviveButton")) << index;
        game.step(2);
        EXPECT_TRUE(game.object("Player").activeSelf()) << index;
        EXPECT_FLOAT_EQ(game.player().health, 1.0f);
        EXPECT_EQ(CrystallText::Crystall, crystals - 5) << index;
        EXPECT_EQ(game.store->getInt("crystalls"), crystals - 5);
        EXPECT_EQ(game.store->getInt("ReviveChecked"), 1);
        EXPECT_FALSE(game.object("GameOver").activeSelf());
        // A second death goes straight to the final page.
        game.player().health = 0.0f;
        game.step(2);
        EXPECT_FALSE(game.object("RevivePage").activeSelf());
        EXPECT_TRUE(game.object("FinalPage").activeSelf());
        CrystallText::Crystall = 0;
        CrystallText::allCrystallCollected = 0;
    }
}

TEST(RunScenesTest, AnUnknownEndlessPoolShowsOnlyTheFirstPiece) {
    SceneGame game;
    game.store->setInt("StageCounter", 7);
    ASSERT_TRUE(game.loadScene(2));
    game.step(1);
    game.player().health = 1e9f;  // hits must not end this run
    game.step(60 * 20);
    EXPECT_EQ(game.log.count("Player prefs7"), 1);
    EXPECT_GE(GameManager::Instance->step, 1);  // the piece did change
    EXPECT_FALSE(game.log.contains("Map i:"));
}

TEST(RunScenesTest, TheStagePanelsAreWiredToTheirButtons) {
    SceneGame game;
    ASSERT_TRUE(game.loadScene(4));
    game.step(120);
    ASSERT_TRUE(game.press("PauseButton"));
    game.step(1);
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_TRUE(game.object("PausePanel").activeSelf());
    ASSERT_TRUE(game.press("ResumeButton"));
    game.step(1);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    EXPECT_FALSE(game.object("PausePanel").activeSelf());
    game.object("StageComplete").setActive(true);
    ASSERT_TRUE(game.press("NextButton"));
    game.step(1);
    EXPECT_EQ(game.engine->activeSceneIndex(), 5);
}

TEST(RunScenesTest, EveryRunCharacterWearsTheChosenSkinInTwoPiecesOverAnUnchangedBody) {
    for (int index = 2; index <= 7; ++index) {
        SceneGame game;
        game.store->setInt("SkinId", 3);
        ASSERT_TRUE(game.loadScene(index)) << game.lastError();
        game.step(1);
        auto picture = [&](std::string_view piece) {
            return game.object(piece).get<platform::SpriteRenderer>()->picture.path;
        };
        EXPECT_EQ(picture("Face"), "art/skins/ZombiFace.svg") << index;
        EXPECT_EQ(picture("Body"), "art/skins/ZombiBody.svg") << index;
        game.store->setInt("SkinId", 10);
        game.step(1);
        EXPECT_EQ(picture("Face"), "art/skins/SpaceFace.svg") << index;
        // The pictures and their animation live on the looks; the body keeps its one collider.
        const auto& player = game.object("Player");
        EXPECT_EQ(player.get<platform::SpriteRenderer>(), nullptr);
        EXPECT_FLOAT_EQ(player.get<platform::CircleCollider>()->radius, 0.4f);
        EXPECT_NE(game.object("Looks").get<platform::Animator>(), nullptr);
    }
}
