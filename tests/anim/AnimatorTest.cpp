/*
 * Loads small JSON scenes holding an animated object named "hero" and steps them frame by frame,
 * checking the Animator's current state and the transform, tint and picture it writes. Scene text
 * is assembled from string pieces: hero() wraps the members of an Animator, which come from a
 * constant, from sweep() or from a table of broken data. The expected numbers rest on a tick of
 * 1/60 s and on clip values being combined with the object's own: scale and tint multiply,
 * position adds. A test loads first, sets parameters next and then steps frames, since a parameter
 * takes effect on the following tick.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "ui/UiFixture.hpp"

using namespace platform;

namespace {

// An object "hero" (scale 2, at 1,2,-10, red Image) carrying an Animator with these parts.
std::string hero(const std::string& animator) {
    // The Image comes first and the Animator second, so the Animator is components[1] in error
    // paths. The argument is pasted in after "type" and its comma, so it must be one or more JSON
    // members without outer braces or a trailing comma.
    return R"({ "name": "hero", "position": [1, 2, -10], "scale": [2, 2, 2], "components": [
        { "type": "Image", "color": [1, 1, 1, 1], "picture": "art/rest.svg" },
        { "type": "Animator", )" +
           animator + " } ] }";
}

// Clip scales are factors on the object's own scale of 2, so the Jump key [0.8, 1.2, 1] shows as
// 1.6, 2.4, 2. Run and Jump both depend on flags that stay set, so a test has to clear a flag to
// leave either state.
const char* kCharacter = R"(
  "parameters": [ { "name": "isRunning" }, { "name": "isJumping" } ],
  "states": [
    { "name": "Idle", "clip": { "duration": 1, "loop": true } },
    { "name": "Run", "clip": { "duration": 0.5, "loop": true, "tracks": [
        { "property": "scale", "keys": [ { "t": 0, "value": [1, 1, 1] }, { "t": 0.25, "value": [1.1, 0.9, 1] },
                                         { "t": 0.5, "value": [1, 1, 1] } ] } ] } },
    { "name": "Jump", "clip": { "duration": 0.2, "tracks": [
        { "property": "scale", "keys": [ { "t": 0, "value": [0.8, 1.2, 1] } ] } ] } } ],
  "transitions": [
    { "from": "Idle", "to": "Run", "when": { "bool": "isRunning", "equals": true } },
    { "from": "Run", "to": "Jump", "when": { "bool": "isJumping", "equals": true } },
    { "from": "Jump", "to": "Run", "when": { "bool": "isJumping", "equals": false } },
    { "from": "any", "to": "Idle", "when": { "bool": "isRunning", "equals": false } } ])";

// Position keys are offsets from where the object stands, which is why the clip begins and ends at
// zero. The last transition has no "when": it is taken when the Shake clip ends, after 0.3 s.
const char* kShake = R"(
  "parameters": [ { "name": "shake", "kind": "trigger" } ],
  "states": [
    { "name": "Idle", "clip": { "duration": 1 } },
    { "name": "Shake", "clip": { "duration": 0.3, "tracks": [
        { "property": "position", "keys": [ { "t": 0, "value": [0, 0, 0] }, { "t": 0.1, "value": [0.3, 0, 0] },
            { "t": 0.2, "value": [-0.3, 0, 0] }, { "t": 0.3, "value": [0, 0, 0] } ] } ] } } ],
  "transitions": [
    { "from": "any", "to": "Shake", "when": { "trigger": "shake" } },
    { "from": "Shake", "to": "Idle" } ])";

// One second from 1 to 2 on every axis of the scale, a red-to-blue tint, a quarter turn and a
// picture swap half way.
std::string sweep(bool loop, bool unscaled = false) {
    // The result starts with "unscaled" and closes the states array, so it fits straight into an
    // Animator. Linear keys make values easy to predict: at t = 0.25 the y factor is 1 + 2 * 0.25
    // = 1.5, which on scale 2 gives 3.
    return std::string(R"("unscaled": )") + (unscaled ? "true" : "false") +
           R"(, "states": [ { "name": "Sweep", "clip": {
      "duration": 1, "loop": )" +
           (loop ? "true" : "false") + R"(, "tracks": [
        { "property": "scale", "keys": [ { "t": 0, "value": [1, 1, 1] }, { "t": 1, "value": [2, 3, 1] } ] },
        { "property": "tint", "keys": [ { "t": 0, "value": [1, 0, 0, 1] }, { "t": 1, "value": [0, 0, 1, 1] } ] },
        { "property": "rotation", "keys": [ { "t": 0, "value": 0 }, { "t": 1, "value": 90 } ] },
        { "property": "picture", "keys": [ { "t": 0, "value": "art/a.svg" }, { "t": 0.5, "value": "art/b.svg" } ] } ] } } ])";
}

void expectVec(const glm::vec3& v, const glm::vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(v.x, want.x, tol);
    EXPECT_NEAR(v.y, want.y, tol);
    EXPECT_NEAR(v.z, want.z, tol);
}

// Reads the angle from a quaternion that turns about z alone, where z = sin(a/2) and w = cos(a/2).
// A 90 degree turn has both at about 0.707, so atan2 gives 45 and doubling gives 90. With a turn
// about x or y mixed in, the result would not be the full rotation.
float turnDegrees(const SceneObject& o) {
    return glm::degrees(2.0f * std::atan2(o.localRotation.z, o.localRotation.w));
}

}  // namespace

// Writes the pictures named by the scenes before a test loads one, because a picture key without
// its asset makes the load fail. art/missing.svg is left out on purpose for the refusal test.
// anim() looks the component up on each call, so it follows the scene loaded last.
class AnimatorTest : public uitest::UiFixture {
public:
    AnimatorTest() {
        for (const char* art : {"assets/art/rest.svg", "assets/art/a.svg", "assets/art/b.svg"})
            dir.write(art, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    }
    Animator& anim() { return comp<Animator>("hero"); }
};

TEST_F(AnimatorTest, FlagsSwitchStatesAndClipsShapeTheObject) {
    ASSERT_TRUE(load(hero(kCharacter))) << engine->lastError();
    frame();
    EXPECT_EQ(anim().currentState(), "Idle");

    anim().setBool("isRunning", true);
    frame();
    EXPECT_EQ(anim().currentState(), "Run");
    EXPECT_TRUE(anim().getBool("isRunning"));
    // The tick that enters Run leaves it at time 0, where the factor is still 1. Two more ticks
    // reach 2/60 s, a factor of about 1.013 and a scale just above 2.
    frame(2);
    EXPECT_GT(obj("hero").localScale.x, 2.0f) << "the run squash has begun";

    anim().setBool("isJumping", true);
    frame();
    EXPECT_EQ(anim().currentState(), "Jump");
    expectVec(obj("hero").localScale, {1.6f, 2.4f, 2.0f});
    // Thirty ticks are 0.5 s, well past the 0.2 s Jump clip, and isJumping is still set.
    frame(30);
    EXPECT_EQ(anim().currentState(), "Jump") << "a flag state holds past its clip's end";

    // isRunning is still true here, so leaving Jump leads to Run and not through the "any"
    // transition to Idle.
    anim().setBool("isJumping", false);
    frame();
    EXPECT_EQ(anim().currentState(), "Run");
    anim().setBool("isRunning", false);
    frame();
    EXPECT_EQ(anim().currentState(), "Idle");
    expectVec(obj("hero").localScale, {2, 2, 2});
    frame(5);
    EXPECT_EQ(anim().currentState(), "Idle") << "an \"any\" flag transition does not restart its own target";
    EXPECT_GT(anim().stateTime(), 0.05);
}

TEST_F(AnimatorTest, UnknownParameterNamesAreIgnoredWithOneLine) {
    ASSERT_TRUE(load(hero(kCharacter))) << engine->lastError();
    log.clearCaptured();
    anim().setBool("isJumpin", true);
    anim().setBool("isJumpin", true);
    EXPECT_FALSE(anim().getBool("isJumpin"));
    anim().setTrigger("isRunning");  // a flag is not a trigger
    frame();
    EXPECT_EQ(anim().currentState(), "Idle");
    // Four wrong calls leave two lines: the three uses of isJumpin share one, and the flag used as
    // a trigger adds the other. The log is cleared after loading so that only these calls are
    // counted.
    EXPECT_EQ(log.captured().size(), 2u);
    EXPECT_TRUE(log.contains("\"isJumpin\""));
}

TEST_F(AnimatorTest, TriggerFiresOnceThenTheClipEndReturnsToIdle) {
    ASSERT_TRUE(load(hero(kShake))) << engine->lastError();
    frame();
    anim().setTrigger("shake");
    frame(3);  // 0.05 s into the shake
    EXPECT_EQ(anim().currentState(), "Shake");
    EXPECT_NEAR(anim().stateTime(), 2.0 / 60.0, 1e-4) << "the trigger was used once, not on every tick";
    // The first of the three ticks enters Shake at time 0, so two ticks have played: 0.3 * (2/60)
    // / 0.1 = 0.1 on top of the resting x of 1.
    EXPECT_NEAR(obj("hero").localPosition.x, 1.0f + 0.3f * (2.0f / 60.0f) / 0.1f, 1e-3f);

    obj("hero").localPosition.y += 5.0f;  // someone else moves the camera meanwhile
    frame(17);                            // past 0.3 s
    EXPECT_EQ(anim().currentState(), "Idle");
    // The outside move of 5 in y survives while the shake leaves nothing behind. Restoring a
    // position saved on entering Shake would bring y back to 2 and fail here.
    expectVec(obj("hero").localPosition, {1, 7, -10}, 1e-4f);
    frame(30);
    EXPECT_EQ(anim().currentState(), "Idle");

    anim().setTrigger("shake");
    anim().resetTrigger("shake");
    frame();
    EXPECT_EQ(anim().currentState(), "Idle");

    anim().setTrigger("shake");
    frame(10);
    anim().setTrigger("shake");  // again while shaking: starts over
    frame();
    EXPECT_EQ(anim().currentState(), "Shake");
    // A trigger from "any" may re-enter the state it is already in, unlike a flag, and the
    // entering tick leaves the time at 0.
    EXPECT_LT(anim().stateTime(), 1e-6);
}

TEST_F(AnimatorTest, KeysInterpolateAndHidingRestoresTheObject) {
    ASSERT_TRUE(load(hero(sweep(false)))) << engine->lastError();
    frame(15);  // t = 0.25
    const Image& img = comp<Image>("hero");
    // The default state plays from the first tick, so 15 ticks give t = 0.25. The factors 1.25,
    // 1.5 and 1 on scale 2 make 2.5, 3 and 2.
    expectVec(obj("hero").localScale, {2.5f, 3.0f, 2.0f});
    EXPECT_NEAR(img.color.r, 0.75f, 1e-3f);
    EXPECT_NEAR(img.color.b, 0.25f, 1e-3f);
    EXPECT_NEAR(turnDegrees(obj("hero")), 22.5f, 1e-2f);
    // Pictures step instead of blending: a.svg stays until the key at 0.5 is reached.
    EXPECT_EQ(img.picture.path, "art/a.svg");
    frame(30);  // t = 0.75
    EXPECT_EQ(img.picture.path, "art/b.svg");
    EXPECT_NEAR(turnDegrees(obj("hero")), 67.5f, 1e-2f);

    obj("hero").setActive(false);
    // No frame is run after setActive(false), so the resting values must come back within that
    // call.
    expectVec(obj("hero").localScale, {2, 2, 2});
    EXPECT_NEAR(turnDegrees(obj("hero")), 0.0f, 1e-3f);
    EXPECT_EQ(img.color, glm::vec4(1.0f));
    EXPECT_EQ(img.picture.path, "art/rest.svg");
}

TEST_F(AnimatorTest, LoopingClipsWrapOnceClipsHoldTheirLastKey) {
    struct Case {
        bool loop;
        int frames;
        float scaleX;  // of the 1 -> 2 sweep, times the object's scale 2
    };
    // 75 ticks are 1.25 s: the loop wraps to 0.25 for 1.25 * 2 = 2.5, while the single play holds
    // its last key at 2 * 2 = 4. 30 ticks are half way, 1.5 * 2 = 3.
    const Case cases[] = {{true, 75, 2.5f}, {false, 75, 4.0f}, {true, 30, 3.0f}, {false, 300, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.loop ? "loop " : "once ") << c.frames);
        ASSERT_TRUE(load(hero(sweep(c.loop)))) << engine->lastError();
        frame(c.frames);
        EXPECT_NEAR(obj("hero").localScale.x, c.scaleX, 2e-3f);
    }
}

TEST_F(AnimatorTest, PausedTimeStopsScaledAnimatorsOnly) {
    ASSERT_TRUE(load(hero(sweep(false)) + ", " +
                     R"({ "name": "menu", "components": [ { "type": "Animator", )" + sweep(false, true) +
                     " } ] }"))
        << engine->lastError();
    frame(6);
    engine->time().scale = 0.0f;
    const float heroScale = obj("hero").localScale.x;
    const float menuScale = obj("menu").localScale.x;
    // The menu goes from 0.1 s to 0.3 s, still inside its one-second clip. With enough frames to
    // reach the end before the pause, it would hold its last key and could not grow.
    frame(12);
    EXPECT_FLOAT_EQ(obj("hero").localScale.x, heroScale);
    EXPECT_GT(obj("menu").localScale.x, menuScale);
    engine->time().scale = 1.0f;
    frame();
    EXPECT_GT(obj("hero").localScale.x, heroScale);
}

TEST_F(AnimatorTest, BrokenAnimatorDataIsRefusedWithItsPath) {
    struct Case {
        const char* animator;
        const char* where;
    };
    // Each entry breaks one rule, and its second string is the part of the message that leads to
    // the spot. Examples are a key time running backwards from 0.5 to 0.2, a rotation given as
    // three numbers instead of one angle, and an "any" transition without a condition.
    const Case cases[] = {
        {R"("states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ])",
         "transitions[0].to"},
        {R"("states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A", "when": { "bool": "nope" } } ])",
         "transitions[0].when.bool"},
        {R"("parameters": [ { "name": "go", "kind": "trigger" } ], "states": [ { "name": "A" } ],
            "transitions": [ { "from": "A", "to": "A", "when": { "bool": "go" } } ])",
         "no bool parameter"},
        {R"("states": [ { "name": "A" } ], "transitions": [ { "from": "any", "to": "A" } ])",
         "needs a condition"},
        {R"("states": [ { "name": "A" } ], "defaultState": "B")", "defaultState"},
        {R"("states": [ { "name": "A" }, { "name": "A" } ])", "declared twice"},
        {R"("parameters": [ { "name": "x", "kind": "float" } ])", "parameters[0].kind"},
        {R"("states": [ { "name": "A", "clip": { "duration": -1 } } ])", "duration"},
        {R"("states": [ { "name": "A", "clip": { "tracks": [ { "property": "color", "keys": [] } ] } } ])",
         "property"},
        {R"("states": [ { "name": "A", "clip": { "tracks": [ { "property": "scale", "keys": [
            { "t": 0.5, "value": [1, 1, 1] }, { "t": 0.2, "value": [1, 1, 1] } ] } ] } } ])",
         "keys[1].t"},
        {R"("states": [ { "name": "A", "clip": { "tracks": [ { "property": "rotation", "keys": [
            { "t": 0, "value": [0, 0, 90] } ] } ] } } ])",
         "keys[0].value"},
        {R"("states": [ { "name": "A", "clip": { "tracks": [ { "property": "picture", "keys": [
            { "t": 0, "value": "art/missing.svg" } ] } ] } } ])",
         "no asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animator);
        EXPECT_FALSE(load(hero(c.animator)));
        EXPECT_NE(engine->lastError().find(c.where), std::string::npos) << engine->lastError();
        EXPECT_NE(engine->lastError().find("components[1]"), std::string::npos) << engine->lastError();
    }
}
