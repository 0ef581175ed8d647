// The real scenes: each loads, and the run scenes hold together (revive, piece changes, panels).
#include <gtest/gtest.h>

#include "mapgen/GameManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/PlayerMovement.hpp"
#include "state/CrystallText.hpp"
#include "support/TestGame.hpp"
#include "ui/UiFixture.hpp"

using testing_support::TestGame;

namespace {

// A game with the user-interface system, so named buttons can be pressed as a script does.
struct SceneGame : TestGame {
    // The engine is handed the addresses of these two members in the constructor, so a SceneGame
    // has to stay where it was built; copying or moving it would leave the engine with the old
    // addresses.
    platform::UiSystem ui;
    uitest::ScriptedEvents events;
    SceneGame() {
        engine->addSystem(&ui);
        engine->setEventSource(&events);
    }
    // Goes to the button by name and sends no pointer event, so it cannot show whether a touch
    // also reaches the game. Use tap() where that matters.
    bool press(const std::string& name) { return ui.press(scene(), name); }
    // A real tap (press, then release a frame later) on the middle of the named control.
    void tap(const std::string& name) {
        // The middle is the corner plus half the size: a rectangle at 100 that is 40 wide gives
        // 120. toReference() then turns the drawn position into the coordinates the pointer calls
        // take.
        const platform::Rect r = object(name).get<platform::RectTransform>()->drawnRect();
        const glm::vec2 at = ui.metrics().toReference(r.pos + r.size * 0.5f);
        // The position is captured by value because the queued function runs later, inside step().
        // Press and release get a step each, so the game sees them in different frames.
        events.next.push_back([at](platform::Input& in) { in.pointerPress(at); });
        step(1);
        events.next.push_back([at](platform::Input& in) { in.pointerRelease(at); });
        step(1);
    }
    // Reads the saved score, so the tests check what reached the store and not a label on the
    // screen.
    int score() const { return store->getInt("SaveScore"); }
    // Looks the player up anew on each call, because loading a scene replaces its objects. It
    // needs a loaded scene with a "Player" that has the component; the pointer is dereferenced
    // unchecked.
    PlayerMovement& player() { return *object("Player").get<PlayerMovement>(); }
};

}  // namespace

TEST(SceneListTest, EverySceneOfTheListLoads) {
    SceneGame game;
    const auto& list = game.engine->sceneList();
    // The tests below name scenes by bare index, so a change in the list's length or order has to
    // show up here first.
    ASSERT_EQ(list.scenes.size(), 8u);
    EXPECT_EQ(list.indexOf("SampleScene"), 2);
    // One game loads the whole list in turn, so each load after the first also has to replace a
    // scene that was already running. The three steps let the code of the first frames run.
    for (int i = 0; i < static_cast<int>(list.scenes.size()); ++i) {
        EXPECT_TRUE(game.loadScene(i)) << i << ": " << game.lastError();
        game.step(3);
    }
}

TEST(RunScenesTest, ADeadCharacterWithTenCrystalsIsRevivedThroughTheReviveButton) {
    // Each scene gets its own game and store, so a revive used up in one does not count in the
    // next.
    for (int index : {2, 3, 7}) {
        SceneGame game;
        game.store->setInt("crystalls", 10);
        ASSERT_TRUE(game.loadScene(index)) << game.lastError();
        game.step(120);  // past the start countdown
        // Taken after the countdown and compared as a difference, so the check does not depend on
        // the count still being exactly 10 by then.
        const int crystals = CrystallText::Crystall;
        // Health is set directly, and the steps that follow give the game the frames it needs to
        // notice the death and switch the player off.
        game.player().health = 0.0f;
        game.step(2);
        ASSERT_FALSE(game.object("Player").activeSelf());
        ASSERT_TRUE(game.press("ReviveButton")) << index;
        game.step(2);
        EXPECT_TRUE(game.object("Player").activeSelf()) << index;
        EXPECT_FLOAT_EQ(game.player().health, 1.0f);
        EXPECT_EQ(CrystallText::Crystall, crystals - 5) << index;
        // The count lives twice, in a static and in the store; the revive has to lower both by the
        // same 5.
        EXPECT_EQ(game.store->getInt("crystalls"), crystals - 5);
        // This flag is stored with the revive, and the second death below depends on it being used
        // up: with 5 crystals left the price could still be paid, yet the revive page must stay
        // closed.
        EXPECT_EQ(game.store->getInt("ReviveChecked"), 1);
        EXPECT_FALSE(game.object("GameOver").activeSelf());
        // A second death goes straight to the final page.
        game.player().health = 0.0f;
        game.step(2);
        EXPECT_FALSE(game.object("RevivePage").activeSelf());
        EXPECT_TRUE(game.object("FinalPage").activeSelf());
        // Static values such as CrystallText::Crystall outlive the game object, so they are reset
        // before the next scene is tried.
        testing_support::freshProcessCounters();
    }
}

// Short of the revive's price the button is greyed out, and a tap says why instead of doing nothing.
TEST(RunScenesTest, WithTooFewCrystalsTheReviveButtonSaysWhy) {
    // The two counts sit on either side of the price: 4 is one short and keeps all 4, while 5 is
    // just enough and leaves 0.
    for (const int crystals : {4, 5}) {
        SCOPED_TRACE(crystals);
        testing_support::freshProcessCounters();
        SceneGame game;
        game.store->setInt("crystalls", crystals);
        ASSERT_TRUE(game.loadScene(3)) << game.lastError();
        game.step(120);
        game.player().health = 0.0f;
        game.step(2);
        // Asks whether the button would accept a touch before one is sent, so a wrong greyed-out
        // state is told apart from a wrong reaction to the tap.
        EXPECT_EQ(game.ui.takesTap(game.scene(), game.object("ReviveButton")), crystals >= 5);
        EXPECT_FALSE(game.object("ReviveNotice").activeSelf());
        // A pointer tap is used here because a press by name would not show what a player's finger
        // meets on a greyed-out button.
        game.tap("ReviveButton");
        EXPECT_EQ(game.object("Player").activeSelf(), crystals >= 5) << "exactly the price revives";
        // activeInHierarchy() also needs the parents to be active, so a notice switched on inside
        // a closed page would not pass.
        EXPECT_EQ(game.object("ReviveNotice").activeInHierarchy(), crystals < 5);
        EXPECT_EQ(CrystallText::Crystall, crystals >= 5 ? 0 : crystals);
    }
}

TEST(RunScenesTest, AnUnknownEndlessPoolShowsOnlyTheFirstPiece) {
    SceneGame game;
    game.store->setInt("StageCounter", 7);
    ASSERT_TRUE(game.loadScene(2));
    game.step(1);
    game.player().health = 1e9f;  // hits must not end this run
    // 1200 steps are twenty seconds of play at sixty steps a second, time enough for at least one
    // piece change.
    game.step(60 * 20);
    // Exactly one message, although the piece changes during the run: the stored value is reported
    // once and not again at each change.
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
    // A scale of 0 stops game time while step() still runs frames, which is why the buttons can be
    // pressed during a pause.
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_TRUE(game.object("PausePanel").activeSelf());
    ASSERT_TRUE(game.press("ResumeButton"));
    game.step(1);
    EXPECT_FALSE(game.object("PausePanel").activeSelf());
    EXPECT_EQ(game.engine->time().scale, 0.0f) << "3, 2, 1 first";
    EXPECT_TRUE(game.object("Count3").activeSelf());
    // One second is 60 steps; the other 5 are slack. The count has to run on time that the scale
    // does not affect, or at scale 0 it would not end.
    game.step(65);
    EXPECT_EQ(game.engine->time().scale, 1.0f) << "a second later the run goes on";
    // The panel is opened by hand, which spares the test from playing the stage to its end.
    game.object("StageComplete").setActive(true);
    ASSERT_TRUE(game.press("NextButton"));
    game.step(1);
    // From scene 4 the button leads to the next index, 5, and the change is complete within one
    // step.
    EXPECT_EQ(game.engine->activeSceneIndex(), 5);
}

TEST(RunScenesTest, EveryRunCharacterWearsTheChosenSkinInTwoPiecesOverAnUnchangedBody) {
    for (int index = 2; index <= 7; ++index) {
        SceneGame game;
        game.store->setInt("SkinId", 3);
        ASSERT_TRUE(game.loadScene(index)) << game.lastError();
        game.step(1);
        // Finds the object again on each call, so the same helper reads the picture both before
        // and after the skin changes.
        auto picture = [&](std::string_view piece) {
            return game.object(piece).get<platform::SpriteRenderer>()->picture.path;
        };
        EXPECT_EQ(picture("Face"), "art/skins/ZombiFace.svg") << index;
        EXPECT_EQ(picture("Body"), "art/skins/ZombiBody.svg") << index;
        // Changed while the scene is running: the new skin has to appear on the next step, without
        // a reload.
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

TEST(RunScenesTest, PointsComeOnlyForRunningTime) {
    // No point while the countdown holds the run: the calls it queued used to land as one burst.
    SceneGame fresh;
    ASSERT_TRUE(fresh.loadScene(3));
    fresh.step(115);
    // At one point per nine ticks, 115 paid ticks would give about 12 points, so a score of at
    // most 2 shows that the countdown was not paid for.
    EXPECT_LE(fresh.score(), 2);

    // A long pause pays nothing, however many frame ticks it lasted.
    SceneGame game;
    ASSERT_TRUE(game.loadScene(3));
    game.step(1);
    game.player().health = 1e9f;  // hits must not end this run
    game.step(149);
    ASSERT_TRUE(game.press("PauseButton"));
    // Lets the pause take hold before the score is read, so a point from the last running frame is
    // already in atPause.
    game.step(1);
    const int atPause = game.score();
    // If these ticks were paid for they would add over 300 points.
    game.step(3000);
    EXPECT_EQ(game.score(), atPause);
    ASSERT_TRUE(game.press("ResumeButton"));
    game.step(60);  // the second of 3-2-1 after a pause pays nothing
    EXPECT_EQ(game.score(), atPause);
    game.step(5);
    game.step(20);
    // At most 25 ticks have run since the count ended, and 25 / 9 is under 3.
    EXPECT_LE(game.score(), atPause + 3);
    // And running time goes on paying one point per nine frame ticks.
    game.step(90);
    // The 90 new ticks are worth 10 points. With the 25 before them, 115 / 9 gives about 12, and
    // the upper bound leaves a little room for where the ticks fall.
    EXPECT_GE(game.score(), atPause + 10);
    EXPECT_LE(game.score(), atPause + 14);
}

TEST(RunScenesTest, APauseDuringTheCountdownHoldsUntilResumed) {
    SceneGame game;
    ASSERT_TRUE(game.loadScene(3));
    game.step(30);
    ASSERT_TRUE(game.press("PauseButton"));
    // Together with the first 30 this is 200 steps, well past the countdown's normal end. A
    // countdown that ran on behind the panel would have set the scale back to 1 by now.
    game.step(170);
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_TRUE(game.object("PausePanel").activeSelf());
    ASSERT_TRUE(game.press("ResumeButton"));
    game.step(5);
    EXPECT_EQ(game.engine->time().scale, 0.0f) << "the rest of the countdown still holds";
    game.step(100);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
}

TEST(RunScenesTest, ATapOnThePauseOrResumeButtonDoesNotJump) {
    SceneGame game;
    ASSERT_TRUE(game.loadScene(3));
    game.step(200);
    game.tap("PauseButton");
    EXPECT_TRUE(game.object("PausePanel").activeSelf());
    game.tap("ResumeButton");
    EXPECT_FALSE(game.object("PausePanel").activeSelf());
    game.step(65);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    // Gives a jump caused by either tap time to happen and be recorded before the key is looked
    // for.
    game.step(30);
    EXPECT_FALSE(game.store->hasKey("Jumps"));
}

TEST(RunScenesTest, TheBackKeyOpensThePausePanelLikeThePauseButton) {
    SceneGame game;
    ASSERT_TRUE(game.loadScene(3));
    game.step(200);
    // The key is released in a frame of its own, so the second call counts as a new press and not
    // as the same key held down.
    const auto back = [&game] {
        game.events.next.push_back([](platform::Input& in) { in.pressKey(platform::Key::Escape); });
        game.step(1);
        game.events.next.push_back([](platform::Input& in) { in.releaseKey(platform::Key::Escape); });
        game.step(1);
    };
    back();
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_TRUE(game.object("PausePanel").activeSelf()) << "a pause that says so, with the way on";
    back();
    EXPECT_EQ(game.engine->time().scale, 0.0f) << "back again keeps the pause";
    EXPECT_TRUE(game.object("PausePanel").activeSelf());
    ASSERT_TRUE(game.press("ResumeButton"));
    game.step(65);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
}
