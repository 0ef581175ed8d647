// Hazards, comets, decorations and the start countdown.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Button.hpp"
#include "run/Comet.hpp"
#include "run/Comet2.hpp"
#include "run/InvokeStart.hpp"
#include "run/PlayerMovement.hpp"
#include "run/RunFixture.hpp"

using run_test::body;

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class HazardsTest : public run_test::RunTest {};
}  // namespace

// The health of 300 lets the character survive several hits, so each new entry can be seen to cost
// 100. The crate carries the Player tag but no PlayerMovement, so the tag alone must not be enough
// for damage.
TEST_F(HazardsTest, EveryEntryOfTheCharacterTakes100AndOtherBodiesAreIgnored) {
    load("{ \"objects\": [" +
         body("player", "Player", 5, R"(, { "type": "PlayerMovement", "health": 300 })") + "," +
         body("crate", "Player", -5) + R"(,
      { "name": "comet", "position": [0, 0],
        "components": [ { "type": "CircleCollider", "radius": 0.5, "isTrigger": true }, { "type": "Damageable" } ] } ] })");
    settle();
    auto& pm = get<PlayerMovement>("player");

    moveTo("crate", 0);  // no player controller on it: nothing to hurt
    settle();
    EXPECT_FLOAT_EQ(pm.health, 300.0f);
    // Takes the crate out of the trigger, leaving the character as the only body that enters it
    // from here on.
    moveTo("crate", -5);

    // In, out, in again: there is no cool-down between hits.
    moveTo("player", 0);
    settle();
    EXPECT_FLOAT_EQ(pm.health, 200.0f);
    moveTo("player", 5);
    // The exit has to be seen by the physics before the return; otherwise the second move would
    // not count as a new entry.
    settle();
    moveTo("player", 0);
    settle();
    EXPECT_FLOAT_EQ(pm.health, 100.0f);
}

TEST_F(HazardsTest, OneHitEndsARunAtTheUsualHealth) {
    load("{ \"objects\": [" + body("player", "Player", 0, R"(, { "type": "PlayerMovement" })") + R"(,
      { "name": "comet", "position": [0, 0],
        "components": [ { "type": "CircleCollider", "radius": 0.5, "isTrigger": true }, { "type": "Damageable" } ] } ] })");
    settle();
    // The scene sets no health, so this is the default of 1 less the 100 of one hit. Health is not
    // clamped at zero.
    EXPECT_FLOAT_EQ(get<PlayerMovement>("player").health, -99.0f);
    EXPECT_FALSE(object("player").activeSelf());
}

// The comet flies until x passes border2, here 0, and then restarts at a point picked from the otX
// and otY ranges. border1 at -100 is out of reach, so it cannot stop the flight.
TEST_F(HazardsTest, CometFliesDownLeftAndRestartsInsideItsRanges) {
    load(R"({ "objects": [ { "name": "comet", "position": [10, 20, 3],
      "components": [ { "type": "Comet", "otX1": 30, "otX2": 30, "otY1": 40, "otY2": 43,
                        "border1": -100, "border2": 0 } ] } ] })");
    auto& comet = object("comet");
    game.step(1);
    // 10 or 15 units per second along each axis, both axes alike.
    const glm::vec3 moved = comet.position();
    // One step is 1/60 s, so the comet has moved 10/60 or 15/60 of a unit, depending on the speed
    // it was given.
    const float d = 10.0f - moved.x;
    EXPECT_NEAR(d, 20.0f - moved.y, 1e-4f);
    EXPECT_TRUE(std::abs(d - 10.0f / 60) < 1e-4f || std::abs(d - 15.0f / 60) < 1e-4f) << d;

    int restarts = 0;
    float lastX = comet.position().x;
    for (int i = 0; i < 300; ++i) {
        game.step(1);
        const glm::vec3 p = comet.position();
        // Flight only lowers x, so a rise from one frame to the next can only be a restart.
        if (p.x > lastX) {
            ++restarts;
            EXPECT_EQ(p.x, 30.0f);  // otX1 = otX2 restarts at otX1 every time
            // The range is 40 to 43 with the upper end left out, and only whole numbers are
            // picked.
            EXPECT_TRUE(p.y == 40.0f || p.y == 41.0f || p.y == 42.0f) << p.y;
            // The comet began at z = 3, so a restart also puts it back on the zero plane.
            EXPECT_EQ(p.z, 0.0f);
        }
        lastX = p.x;
    }
    // Even at 10 units per second, the way from 10 to 0 takes about 60 frames and from 30 to 0
    // about 180. Two restarts therefore fit into the 300 frames.
    EXPECT_GE(restarts, 2);
}

// border1 at 0 stops the flight before x can reach border2 at -5, where the restart would happen,
// so the comet stays where it is for good.
TEST_F(HazardsTest, CometWhoseRestartBorderIsBelowItsStopBorderStaysAtTheStopBorder) {
    load(R"({ "objects": [ { "name": "comet", "position": [2, 0],
      "components": [ { "type": "Comet", "otX1": 50, "otX2": 60, "border1": 0, "border2": -5 } ] } ] })");
    game.step(120);
    const float x = object("comet").position().x;
    EXPECT_LE(x, 0.0f);
    // The border is checked between moves, so the comet can overshoot by one frame: at 15 units
    // per second that is 0.25.
    EXPECT_GT(x, -0.3f);  // at most one frame's flight past the border
    game.step(60);
    EXPECT_EQ(object("comet").position().x, x);
}

// Comet2 needs no fields: its restart ranges are its own. A rise in x marks a restart here too,
// and the bounds below include both ends, 700 to 1499 across and 500 to 2499 up.
TEST_F(HazardsTest, Comet2RestartsAtWholeNumbersInItsFixedRanges) {
    load(
        R"({ "objects": [ { "name": "comet", "position": [-990, 0], "components": [ { "type": "Comet2" } ] } ] })");
    auto& comet = object("comet");
    int restarts = 0;
    float lastX = comet.position().x;
    for (int i = 0; i < 2000; ++i) {
        game.step(1);
        const glm::vec3 p = comet.position();
        if (p.x > lastX) {
            ++restarts;
            EXPECT_EQ(p.x, std::floor(p.x));
            EXPECT_EQ(p.y, std::floor(p.y));
            EXPECT_GE(p.x, 700.0f);
            EXPECT_LE(p.x, 1499.0f);
            EXPECT_GE(p.y, 500.0f);
            EXPECT_LE(p.y, 2499.0f);
            EXPECT_EQ(p.z, 0.0f);
        }
        lastX = p.x;
    }
    EXPECT_GE(restarts, 5);
}

// Lets everything move for half a second, then sets the time scale to 0 and expects exactly equal
// positions and angles after 60 more frames. The comet's borders lie far off at -100, so it is
// still in flight when time stops.
TEST_F(HazardsTest, DecorationsTurnAtTheirRateAndNothingMovesWhileTimeStands) {
    load(R"({ "objects": [
      { "name": "planet", "components": [ { "type": "PlanetRotate" } ] },
      { "name": "bird", "components": [ { "type": "Bird", "rotate": [0, 0, -90] } ] },
      { "name": "comet", "position": [10, 10],
        "components": [ { "type": "Comet", "border1": -100, "border2": -100 } ] },
      { "name": "comet2", "position": [0, 0], "components": [ { "type": "Comet2" } ] } ] })");
    game.step(30);  // half a second
    // Roll is the angle about the z axis, the one the flat scene turns around; positive is
    // counter-clockwise.
    auto zTurn = [&](std::string_view name) { return glm::degrees(glm::roll(object(name).rotation())); };
    // 30 degrees in half a second, so the planet turns at 60 degrees per second without any
    // setting. The bird's rate of -90 gives -45.
    EXPECT_NEAR(zTurn("planet"), 30.0f, 0.01f);  // counter-clockwise
    EXPECT_NEAR(zTurn("bird"), -45.0f, 0.01f);

    const glm::vec3 comet = object("comet").position(), comet2 = object("comet2").position();
    const float planet = zTurn("planet"), bird = zTurn("bird");
    game.engine->time().scale = 0.0f;
    game.step(60);
    EXPECT_EQ(object("comet").position(), comet);
    EXPECT_EQ(object("comet2").position(), comet2);
    EXPECT_EQ(zTurn("planet"), planet);
    EXPECT_EQ(zTurn("bird"), bird);
}

namespace {
// The %s marks the place for extra fields of the component; it is replaced as plain text, not by a
// formatting function.
const char* kCountdown = R"({ "objects": [
  { "name": "countdown", "components": [ { "type": "InvokeStart", "text3": "#t3", "text2": "#t2", "text1": "#t1"%s } ] },
  { "id": "t3", "name": "t3", "active": false },
  { "id": "t2", "name": "t2", "active": false },
  { "id": "t1", "name": "t1", "active": false } ] })";

// The extra text must bring its own leading comma, as it lands right after the last field. Left
// empty, it leaves the component with its default timer.
std::string countdownScene(const std::string& timer = "") {
    std::string s = kCountdown;
    s.replace(s.find("%s"), 2, timer);
    return s;
}
}  // namespace

// The countdown holds the time scale at 0, so it has to advance by frames and not by scaled time,
// or it would wait for itself. The test follows it frame by frame until it hides its own object.
TEST_F(HazardsTest, CountdownShowsOneFigureAtATimeOnItsFrameTicksThenLetsTimeRun) {
    load(countdownScene());
    // Joins the figures that are visible, so two at once would give a string of length 2 and fail
    // the size check below.
    auto shown = [&] {
        return std::string(object("t3").activeSelf() ? "3" : "") + (object("t2").activeSelf() ? "2" : "") +
               (object("t1").activeSelf() ? "1" : "");
    };
    // The figure changes on ticks 35 and 68, and tick 102 ends the countdown.
    const std::pair<int, const char*> kFigures[] = {{1, "3"},  {34, "3"}, {35, "2"},
                                                    {67, "2"}, {68, "1"}, {101, "1"}};
    std::string seen;
    int tick = 0;
    // The limit of 200 ends the test with a failure instead of an endless loop if the countdown
    // does not finish.
    while (object("countdown").activeSelf() && tick < 200) {
        game.step(1);
        ++tick;
        const std::string now = shown();
        ASSERT_LE(now.size(), 1u) << "tick " << tick;
        // The last frame of each figure: time must still be held just before every change.
        if (tick == 34 || tick == 67 || tick == 101) {
            EXPECT_FLOAT_EQ(game.engine->time().scale, 0.0f);
        }
        for (const auto& [at, figure] : kFigures) {
            if (at == tick) {
                EXPECT_EQ(now, figure) << "tick " << tick;
            }
        }
        // Notes a figure only when it differs from the last one noted, with a dash for none. The
        // result lists the order of the figures whatever their length.
        if (seen.empty() || seen.back() != (now.empty() ? '-' : now[0])) seen += now.empty() ? '-' : now[0];
    }
    EXPECT_EQ(tick, 102);
    EXPECT_EQ(seen, "321-");
    EXPECT_FLOAT_EQ(game.engine->time().scale, 1.0f);

    // Hidden, it ticks no more: time stays running.
    game.step(10);
    EXPECT_FLOAT_EQ(game.engine->time().scale, 1.0f);
}

// A timer of 1.5 falls in the second figure's span, so 3 is skipped and the count goes on from 2,
// with time held as usual.
TEST_F(HazardsTest, CountdownFromOneAndAHalfStartsAtTheSecondFigure) {
    load(countdownScene(R"(, "timer": 1.5)"));
    game.step(1);
    EXPECT_FALSE(object("t3").activeSelf());
    EXPECT_TRUE(object("t2").activeSelf());
    EXPECT_FLOAT_EQ(game.engine->time().scale, 0.0f);
}

// Above 3 the timer does not run down: after 300 frames it still reads 3.5, so the figure stays
// and time stays at 0. A scene that sets this value has to mean it.
TEST_F(HazardsTest, CountdownAboveThreeHoldsTheGameForever) {
    load(countdownScene(R"(, "timer": 3.5)"));
    game.step(300);
    EXPECT_TRUE(object("countdown").activeSelf());
    EXPECT_TRUE(object("t3").activeSelf());
    EXPECT_FLOAT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_FLOAT_EQ(get<InvokeStart>("countdown").timer, 3.5f);
}

// Covers both meanings of Resume: during the start countdown it lets the count go on, and after
// the countdown has hidden itself it starts a new, shorter one.
TEST_F(HazardsTest, APauseHidesTheCountdownsFigureAndResumingCountsThreeTwoOneInASecond) {
    load(countdownScene());
    auto shown = [&] {
        return std::string(object("t3").activeSelf() ? "3" : "") + (object("t2").activeSelf() ? "2" : "") +
               (object("t1").activeSelf() ? "1" : "");
    };
    auto& time = game.engine->time();
    // Frame 40 lies inside the second figure's span, 35 to 67.
    game.step(40);
    ASSERT_EQ(shown(), "2");
    // Paused during the start countdown: nothing peeks out from behind the pause panel.
    time.paused = true;
    game.step(5);
    EXPECT_EQ(shown(), "");
    time.paused = false;
    get<InvokeStart>("countdown").Resume();  // still counting: the start countdown goes on
    game.step(1);
    EXPECT_EQ(shown(), "2");
    // More than enough frames to finish the 102 of the full countdown from here.
    game.step(80);
    ASSERT_FALSE(object("countdown").activeSelf());
    ASSERT_FLOAT_EQ(time.scale, 1.0f);

    // Paused in the run, then RESUME: time is held while 3, 2, 1 show over about a second.
    time.scale = 0.0f;
    time.paused = true;
    game.step(10);
    time.paused = false;
    time.scale = 1.0f;  // the resume button's PauseOff comes first
    // Resume must come after the scale is set to 1: it puts the scale back to 0 and shows the
    // countdown again. In the other order time would run during the count.
    get<InvokeStart>("countdown").Resume();
    EXPECT_FLOAT_EQ(time.scale, 0.0f);
    std::string seen;
    int ticks = 0;
    while (object("countdown").activeSelf() && ticks < 200) {
        game.step(1);
        ++ticks;
        const std::string now = shown();
        // Frames without a figure are skipped here, so only the order of the figures counts.
        if (!now.empty() && (seen.empty() || seen.back() != now[0])) seen += now;
        // The frame that hides the countdown is also the one that lets time run, so it is left out
        // of this check.
        if (object("countdown").activeSelf()) {
            EXPECT_FLOAT_EQ(time.scale, 0.0f) << "tick " << ticks;
        }
    }
    EXPECT_EQ(seen, "321");
    // About one second at 60 frames per second, against 102 frames for the start countdown.
    EXPECT_GE(ticks, 50);
    EXPECT_LE(ticks, 70);
    EXPECT_FLOAT_EQ(time.scale, 1.0f);
}

// quickStartScene holds the number of the one scene whose next countdown is short, and -1 means
// none. Each start uses the value up, whether or not the number fits.
TEST_F(HazardsTest, StartingAgainFromTheGameOverPageCountsDownInASecondOnlyInThatScene) {
    // Returns how many frames the countdown took to hide itself, or 200 if it did not finish.
    auto ticksToRun = [&] {
        int ticks = 0;
        while (object("countdown").activeSelf() && ticks < 200) {
            game.step(1);
            ++ticks;
        }
        return ticks;
    };
    InvokeStart::quickStartScene = 4;
    load(countdownScene(), 3);  // another scene: the full count, and the word is used up
    EXPECT_EQ(ticksToRun(), 102);
    EXPECT_EQ(InvokeStart::quickStartScene, -1);
    // Set again because the load of another scene cleared it; now the number matches the scene
    // loaded next.
    InvokeStart::quickStartScene = 3;
    load(countdownScene(), 3);
    const int quick = ticksToRun();
    EXPECT_GE(quick, 50);
    EXPECT_LE(quick, 70);
    load(countdownScene(), 3);
    EXPECT_EQ(ticksToRun(), 102) << "only the one start after the restart is short";
}

// A hit shakes the camera; the shake is also an operation scene data may bind: a button on it
// sets the trigger that starts the camera animator's shake.
TEST_F(HazardsTest, AShakeBoundInSceneDataStartsTheCamerasShake) {
    // The click travels from the button through the scene's binding to CameraShake, which sets the
    // trigger on the Animator of the same object.
    load(R"({ "objects": [
      { "id": "camera", "name": "camera", "components": [
          { "type": "Animator", "parameters": [ { "name": "shake", "kind": "trigger" } ],
            "states": [ { "name": "Idle", "clip": { "duration": 1, "loop": true, "tracks": [] } },
                        { "name": "Shake", "clip": { "duration": 0.3, "tracks": [] } } ],
            "transitions": [ { "from": "any", "to": "Shake", "when": { "trigger": "shake" } },
                             { "from": "Shake", "to": "Idle" } ] },
          { "type": "CameraShake", "camShake": "#camera/Animator" } ] },
      { "name": "shake", "components": [ { "type": "Button",
          "onClick": [ { "target": "#camera/CameraShake", "op": "Shake" } ] } ] } ] })");
    game.step(2);
    // Still Idle after two frames: the transition needs the trigger, so loading the scene alone
    // does not shake the camera.
    auto& animator = get<platform::Animator>("camera");
    EXPECT_EQ(animator.currentState(), "Idle");
    get<platform::Button>("shake").click();
    // The trigger takes effect on the animator's next update. One frame is far less than the
    // clip's 0.3 s, so the shake is still playing when it is checked.
    game.step(1);
    EXPECT_EQ(animator.currentState(), "Shake");
}
