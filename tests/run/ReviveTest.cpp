// The revive offer: paying crystals or watching an advertisement, and the countdown ring.
#include <functional>
#include <limits>

#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "run/Cooldown.hpp"
#include "run/PlayerMovement.hpp"
#include "run/Revive.hpp"
#include "run/RunFixture.hpp"
#include "run/ScoreSystem.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"

namespace {

// The panel comes before the character in object order, so the character's death tick shows a
// panel whose own tick has already passed for that frame.
std::string reviveScene(bool stage) {
    // One argument picks the map generator, the display and Revive's own "stage" flag further
    // down, so the three agree. Revive takes its price from the round's count on the display of
    // its mode, so a mixed set would leave it without the component it looks for.
    const std::string generator = stage ? "StageManager" : "GameManager";
    const std::string display = stage ? "UIManager" : "UIManagerInfifnity";
    return R"({ "objects": [
      { "id": "gameOver", "name": "gameOver", "active": false,
        "components": [ { "type": "Cooldown", "pages": ["#offer", "#final"], "rebirth": "#ring", "cooldown": 5.5,
                          "restart": "#restart" } ],
        "children": [
          { "id": "offer", "name": "offer", "children": [
              { "id": "ring", "name": "ring", "components": [ { "type": "Image", "fillAmount": 1 } ] },
              { "id": "greyButton", "name": "greyButton", "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                    "anchoredPosition": [240, 1500], "sizeDelta": [600, 150] },
                  { "type": "Button", "interactable": false } ] } ] },
          { "id": "final", "name": "final", "active": false, "children": [
              { "id": "restart", "name": "restart", "components": [
                  { "type": "Button", "onClick": [ { "target": "#restarted/ObjectSwitch", "op": "Show" } ] } ] } ] } ] },
      { "id": "restarted", "name": "restarted", "active": false, "components": [ { "type": "ObjectSwitch" } ] },
      { "id": "ui", "name": "ui" },
      { "name": "map", "components": [ { "type": ")" +
           generator + R"(", "emptyMap": "#empty" } ] },
      { "id": "empty", "name": "empty", "active": false },
      { "name": "hud", "components": [ { "type": ")" +
           display + R"(" } ] },
      { "name": "score", "components": [ { "type": "ScoreSystem" } ] },
      { "id": "revive", "name": "revive", "components": [ { "type": "Revive", "pm": "#player", "cooldown": "#gameOver",
          "player": "#player", "stage": )" +
           (stage ? "true" : "false") + R"(, "gameOver": "#gameOver", "UI": "#ui" } ] },
      { "id": "player", "name": "player", "tag": "Player", "position": [0, 0],
        "components": [ { "type": "Body", "kind": "dynamic", "gravityScale": 0 },
                        { "type": "CircleCollider", "radius": 0.4 },
                        { "type": "PlayerMovement", "gameOverUI": "#gameOver", "ui": "#ui" } ] },
      { "name": "reviveButton", "components": [ { "type": "Button",
          "onClick": [ { "target": "#revive/Revive", "op": "RevivePlayer" } ] } ] },
      { "name": "adButton", "components": [ { "type": "Button",
          "onClick": [ { "target": "#revive/Revive", "op": "RevivePlayerFromAd" } ] } ] },
      { "name": "fillButton", "components": [ { "type": "Button",
          "onClick": [ { "target": "#gameOver/Cooldown", "op": "Fill" } ] } ] } ] })";
}

// The base fixture resets the process-wide counters once per test, not per start(). A test that
// calls start() in a loop gets a new scene each time but must set CrystallText::Crystall and the
// store itself, since both outlive a scene.
class ReviveTest : public run_test::RunTest {
protected:
    void start(bool stage = true) {
        load(reviveScene(stage));
        // 120 frames are two seconds. At one point per nine frame ticks that is about 13 points,
        // enough for the tests that need a score above zero.
        game.step(120);  // a run with some score
    }
    // Only the health is set here; the character's own tick in the following frame ends the run.
    // That tick shows the panel after the panel's turn has passed, so on return it is visible but
    // its ring has not moved yet.
    void die() {
        get<PlayerMovement>("player").health = 0.0f;
        game.step(1);
    }
    // Asks for visibility through the parents, not the object's own flag. The offer and final
    // pages are children of the panel, so both count as hidden whenever the panel is, and a check
    // that a page is gone means something only while the panel is up.
    bool shown(std::string_view name) const { return object(name).activeInHierarchy(); }
    // The qualified name is required: inside the class, plain frameWith would find this
    // one-argument member, which hides the free function.
    void frameWith(std::function<void(platform::Input&)> feed) { run_test::frameWith(game, std::move(feed)); }
    Revive& revive() { return get<Revive>("revive"); }
    // The offer's buttons, bound in scene data as the run scenes bind them.
    void click(std::string_view button) { object(button).get<platform::Button>()->click(); }
    // Works on a hidden panel too, which lets the tests read revived after a revive has closed it.
    Cooldown& cooldown() { return get<Cooldown>("gameOver"); }
    float ring() { return get<platform::Image>("ring").fillAmount; }
};

}  // namespace

// Balances at, below and above the price of five: 5 leaves 0, 4 is refused and stays 4, 12 leaves
// 7. A refusal must leave no trace, so the panel stays up and neither key is written.
TEST_F(ReviveTest, CrystalReviveNeedsFiveAndBringsTheCharacterBack) {
    struct Case {
        int crystals;
        bool revives;
    };
    for (const Case c : {Case{5, true}, Case{4, false}, Case{12, true}}) {
        SCOPED_TRACE(c.crystals);
        // Without this the keys written by the first case would survive: the refused case would
        // find them present, and the third would count 2 revives instead of 1.
        game.store->eraseAll();
        CrystallText::Crystall = c.crystals;
        start();
        die();
        ASSERT_TRUE(shown("gameOver"));
        ASSERT_FALSE(shown("player"));
        ASSERT_FALSE(shown("ui"));

        click("reviveButton");
        EXPECT_EQ(shown("gameOver"), !c.revives);
        EXPECT_EQ(shown("player"), c.revives);
        EXPECT_EQ(shown("ui"), c.revives);
        EXPECT_EQ(shown("empty"), c.revives) << "the map is replaced by the empty one";
        EXPECT_EQ(cooldown().revived, c.revives);
        EXPECT_EQ(CrystallText::Crystall, c.revives ? c.crystals - 5 : c.crystals);
        // The price also comes off the crystals of this round, which may go below zero: none were
        // collected here, so paying 5 gives -5.
        EXPECT_EQ(UIManager::Instance->crystallPerRound, c.revives ? -5 : 0);
        if (c.revives) {
            EXPECT_FLOAT_EQ(get<PlayerMovement>("player").health, 1.0f);
            // The default of -1 tells a missing key from a stored 0, which is the right balance
            // after paying 5 out of 5.
            EXPECT_EQ(game.store->getInt(keys::crystalls, -1), c.crystals - 5);
            EXPECT_EQ(game.store->getInt(keys::ReviveChecked), 1);
        } else {
            EXPECT_FALSE(game.store->hasKey(keys::crystalls));
            EXPECT_FALSE(game.store->hasKey(keys::ReviveChecked));
        }
    }
}

TEST_F(ReviveTest, EndlessReviveUsesTheEndlessMapAndDisplay) {
    CrystallText::Crystall = 5;
    // Starting from 6 makes the expected 7 prove that the count is added to, not just set to 1.
    game.store->setInt(keys::ReviveChecked, 6);
    start(/*stage*/ false);
    die();
    revive().RevivePlayer();
    EXPECT_TRUE(shown("player"));
    EXPECT_TRUE(shown("empty"));
    EXPECT_EQ(UIManagerInfifnity::Instance->crystallPerRound, -5);
    EXPECT_EQ(CrystallText::Crystall, 0);
    EXPECT_EQ(game.store->getInt(keys::ReviveChecked), 7);
}

TEST_F(ReviveTest, AdvertisementReviveIsFreeAndLeavesTheCountToThePlacement) {
    // Two crystals could not buy a revive, so success here shows that the price is neither asked
    // nor taken.
    CrystallText::Crystall = 2;
    start();
    die();
    click("adButton");
    EXPECT_FALSE(shown("gameOver"));
    EXPECT_TRUE(shown("player"));
    EXPECT_TRUE(shown("ui"));
    EXPECT_TRUE(shown("empty"));
    EXPECT_TRUE(cooldown().revived);
    EXPECT_FLOAT_EQ(get<PlayerMovement>("player").health, 1.0f);
    EXPECT_EQ(CrystallText::Crystall, 2);
    EXPECT_EQ(UIManager::Instance->crystallPerRound, 0);
    EXPECT_FALSE(game.store->hasKey(keys::crystalls));
    EXPECT_FALSE(game.store->hasKey(keys::ReviveChecked));
}

TEST_F(ReviveTest, RevivedRunKeepsItsScoreAndGoesOnScoring) {
    CrystallText::Crystall = 5;
    start();
    die();
    game.step(30);  // calls scheduled before the death may still bring a point
    auto& score = get<ScoreSystem>("score");
    const int atDeath = score.scoreCounter;
    ASSERT_GT(atDeath, 0);
    // 60 frames would bring a living character about six points, so an unchanged score shows that
    // scoring has stopped.
    game.step(60);
    EXPECT_EQ(score.scoreCounter, atDeath) << "no points while dead";

    revive().RevivePlayer();
    // One frame is too soon for a new point, because scoring calls arrive 0.1 s late, about six
    // frames. The 60 frames after it cover that delay and the nine ticks a point takes.
    game.step(1);
    EXPECT_EQ(score.scoreCounter, atDeath);
    game.step(60);
    EXPECT_GT(score.scoreCounter, atDeath);
    EXPECT_TRUE(shown("player"));
    EXPECT_FLOAT_EQ(get<PlayerMovement>("player").health, 1.0f);
}

TEST_F(ReviveTest, RingEmptiesInItsLengthOfGameTimeAndStandsStillWhilePaused) {
    start();
    die();  // the panel shows; the ring starts with its first tick
    // The configured 5.5 gives a ring of five seconds here: 150 frames are 2.5 s, which leaves
    // half.
    game.step(150);
    EXPECT_NEAR(ring(), 0.5f, 0.01f);
    game.engine->time().scale = 0.0f;
    game.step(120);
    EXPECT_NEAR(ring(), 0.5f, 0.01f);
    EXPECT_TRUE(shown("offer"));
    game.engine->time().scale = 1.0f;

    // Only unpaused frames count: 150 + 145 = 295 frames, or 4.92 s. The six that follow make 301
    // frames, 5.02 s, just past the end.
    game.step(145);  // just short of 5 s of game time
    EXPECT_TRUE(cooldown().isCooldown);
    EXPECT_TRUE(shown("offer"));
    EXPECT_FALSE(shown("final"));
    game.step(6);
    EXPECT_FALSE(cooldown().isCooldown);
    EXPECT_FALSE(shown("offer"));
    EXPECT_TRUE(shown("final"));
    // A finished ring goes back to full rather than staying empty.
    EXPECT_FLOAT_EQ(ring(), 1.0f);
}

TEST_F(ReviveTest, FillTakesOneSecondsShare) {
    start();
    die();
    // The ring lasts five seconds, so one second's share is 1/5 = 0.2. No frame runs between this
    // reading and the click, so the countdown adds nothing to the difference and the tolerance can
    // be tight.
    const float before = ring();
    click("fillButton");
    EXPECT_NEAR(ring(), before - 0.2f, 1e-5f);
}

TEST_F(ReviveTest, SecondDeathAfterAReviveGoesStraightToTheFinalPage) {
    CrystallText::Crystall = 10;
    start();
    die();
    game.step(30);
    revive().RevivePlayer();
    game.step(60);
    // The panel's tick has already passed in the frame of the death, so the final page has to be
    // chosen as the panel is shown. Leaving that to its next tick would show the offer for a
    // frame.
    die();
    EXPECT_TRUE(shown("gameOver"));
    EXPECT_FALSE(shown("offer")) << "not even for one frame";
    EXPECT_TRUE(shown("final"));
}

TEST_F(ReviveTest, RingThatRanOutLeavesOnlyTheFinalPage) {
    start();
    die();
    // 320 frames are 5.33 s, past the end of the five second ring.
    game.step(320);
    ASSERT_TRUE(shown("final"));
    // A revive bound elsewhere (an advertisement) still works, but the offer does not return.
    revive().RevivePlayerFromAd();
    game.step(30);
    die();
    EXPECT_FALSE(shown("offer"));
    EXPECT_TRUE(shown("final"));
}

TEST_F(ReviveTest, RingTooShortToCountEndsTheOfferAtOnce) {
    load(R"({ "objects": [
      { "name": "panel", "components": [ { "type": "Cooldown", "pages": ["#offer", "#final"], "rebirth": "#ring",
                                           "cooldown": 0.5 } ] },
      { "id": "offer", "name": "offer" }, { "id": "final", "name": "final", "active": false },
      { "id": "ring", "name": "ring", "components": [ { "type": "Image", "fillAmount": 1 } ] } ] })");
    // With time stopped no countdown can advance, so the switch to the final page within two
    // frames must come from the short length alone.
    game.engine->time().scale = 0.0f;
    game.step(2);
    EXPECT_TRUE(shown("final"));
    EXPECT_FALSE(shown("offer"));
    EXPECT_FLOAT_EQ(get<platform::Image>("ring").fillAmount, 1.0f);
}

// One more than 2147483647 does not fit a 32-bit int, so the count stays put while the revive
// itself still goes through.
TEST_F(ReviveTest, TheReviveCountStopsAtTheLargest32BitValue) {
    CrystallText::Crystall = 5;
    game.store->setInt(keys::ReviveChecked, std::numeric_limits<int32_t>::max());
    start();
    die();
    revive().RevivePlayer();
    EXPECT_TRUE(shown("player"));
    EXPECT_EQ(game.store->getInt(keys::ReviveChecked), std::numeric_limits<int32_t>::max());
}

namespace {
using Feed = std::function<void(platform::Input&)>;
// Press and release are fed within one frame, so nothing stays held into the next. The panel has
// to react to the press as an event, not to a key that is still down.
Feed key(platform::Key k) {
    return [k](platform::Input& in) {
        in.pressKey(k);
        in.releaseKey(k);
    };
}
Feed tapAt(float x, float y) {
    return [x, y](platform::Input& in) {
        in.pointerPress({x, y});
        in.pointerRelease({x, y});
    };
}
}  // namespace

TEST_F(ReviveTest, KeysAndTapsBesideTheButtonsDeclineTheOfferOnlyAfterAMoment) {
    struct Case {
        const char* what;
        Feed input;
        bool declines;  // once the panel has been up for the guard
    };
    // The grey button covers x 240 to 840 and y 1500 to 1650, so a tap at (540, 1570) lands on it
    // and one at (540, 300) misses. A button that cannot be pressed still absorbs the tap, so the
    // offer stays.
    const Case cases[] = {{"Space", key(platform::Key::Space), true},
                          {"Return", key(platform::Key::Return), true},
                          {"back key", key(platform::Key::Escape), true},
                          {"tap beside the buttons", tapAt(540, 300), true},
                          {"tap on a greyed-out button", tapAt(540, 1570), false},
                          {"another key", key(platform::Key::Left), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        die();
        // Still pressing jump as the character dies: the offer stays.
        frameWith(c.input);
        EXPECT_TRUE(shown("offer"));
        // The cast drops any part of a frame, and the added frame makes sure the guard is over.
        // Taking the wait from the constant keeps the test valid when the guard changes.
        game.step(static_cast<int>(Cooldown::kKeyGuard * 60.0f) + 1);
        frameWith(c.input);
        EXPECT_EQ(shown("final"), c.declines);
        EXPECT_EQ(shown("offer"), !c.declines);
        EXPECT_FALSE(shown("restarted")) << "the key that declines does not restart too";
        EXPECT_FALSE(shown("player"));
    }
}

TEST_F(ReviveTest, DecliningShowsTheFinalPageAtOnceAndAKeyThereRestarts) {
    start();
    die();
    cooldown().Decline();  // the "No thanks" button
    EXPECT_TRUE(shown("final"));
    EXPECT_FALSE(shown("offer"));
    game.step(20);
    EXPECT_TRUE(shown("final")) << "the ring no longer brings anything back";
    // A key on the final page sets off the restart button, whose onClick shows the "restarted"
    // object; its visibility is how the test sees a restart.
    frameWith(key(platform::Key::Space));
    EXPECT_TRUE(shown("restarted"));

    // A second death after a revive shows the final page with a fresh guard: mashing jump as the
    // character dies does not restart at once.
    CrystallText::Crystall = 10;
    // The new scene has "restarted" hidden again, so the checks below cannot see the restart from
    // the first half.
    start();
    die();
    game.step(30);
    revive().RevivePlayer();
    game.step(30);
    die();
    ASSERT_TRUE(shown("final"));
    frameWith(key(platform::Key::Return));
    EXPECT_FALSE(shown("restarted"));
    // A fixed 20 frames, a third of a second, outlasts the guard here. Raising Cooldown::kKeyGuard
    // well beyond that would make the last check fail.
    game.step(20);
    frameWith(key(platform::Key::Return));
    EXPECT_TRUE(shown("restarted"));
}
