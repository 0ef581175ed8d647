// Trigger enter and exit: both sides hear each crossing once; hiding and removing end contacts
// silently; showing again reports an enter.
#include <string>
#include <vector>

#include "physics/PhysicsTestScene.hpp"

using namespace physics_test;
using platform::Body;
using Names = std::vector<std::string>;

namespace {

// A gate trigger with two listeners and a ball that can fly through it without gravity.
std::string gateAndBall(float ballX) {
    return R"({ "name": "Gate", "components": [
        { "type": "BoxCollider", "size": [2, 2], "isTrigger": true },
        { "type": "TriggerLog" }, { "type": "TriggerLog" } ] },
      { "name": "Ball", "position": [)" +
           std::to_string(ballX) + R"(, 0], "components": [
        { "type": "Body", "gravityScale": 0 }, { "type": "CircleCollider", "radius": 0.25 },
        { "type": "TriggerLog" } ] })";
}

std::vector<TriggerLog*> logsOn(const platform::SceneObject& o) {
    std::vector<TriggerLog*> out;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<TriggerLog*>(c.get())) out.push_back(t);
    return out;
}

}  // namespace

TEST_F(PhysicsTest, BothSidesHearEachCrossingOnce) {
    ASSERT_TRUE(load(gateAndBall(-3.0f))) << game.lastError();
    Body& ball = get<Body>("Ball");
    ball.setVelocity({5.0f, 0.0f});
    game.step(90);  // 1.5 s: through the gate and out the other side
    for (TriggerLog* gate : logsOn(game.object("Gate")))
        EXPECT_EQ(gate->names(), (Names{"enter:Ball", "exit:Ball"}));
    TriggerLog& heardByBall = get<TriggerLog>("Ball");
    EXPECT_EQ(heardByBall.names(), (Names{"enter:Gate", "exit:Gate"}));

    // The ball's edge meets the gate's at x = -1, its centre at -1.25. Box2D tests overlaps at the
    // poses a step starts from, and the ball then moves on by a step (0.1) before we hear of it.
    const auto& enter = get<TriggerLog>("Gate").heard.at(0);
    EXPECT_GT(enter.otherAt.x, -1.25f + 0.1f);
    EXPECT_LT(enter.otherAt.x, -1.25f + 0.2f);
    const auto& exit = get<TriggerLog>("Gate").heard.at(1);
    EXPECT_GT(exit.otherAt.x, 1.25f + 0.1f);
    EXPECT_LT(exit.otherAt.x, 1.25f + 0.2f);

    // Back again: one more pair, nothing else.
    ball.setVelocity({-5.0f, 0.0f});
    game.step(90);
    EXPECT_EQ(get<TriggerLog>("Gate").names(), (Names{"enter:Ball", "exit:Ball", "enter:Ball", "exit:Ball"}));
    EXPECT_EQ(heardByBall.names(), (Names{"enter:Gate", "exit:Gate", "enter:Gate", "exit:Gate"}));
}

TEST_F(PhysicsTest, HidingEitherSideEndsSilentlyAndShowingAgainEnters) {
    for (const char* hidden : {"Gate", "Ball"}) {
        SCOPED_TRACE(std::string("hiding ") + hidden);
        ASSERT_TRUE(load(gateAndBall(0.0f)));
        game.step(3);
        TriggerLog& gate = get<TriggerLog>("Gate");
        TriggerLog& ball = get<TriggerLog>("Ball");
        ASSERT_EQ(gate.names(), (Names{"enter:Ball"}));
        ASSERT_EQ(ball.names(), (Names{"enter:Gate"}));

        game.object(hidden).setActive(false);
        game.step(10);
        EXPECT_EQ(gate.names(), (Names{"enter:Ball"}));
        EXPECT_EQ(ball.names(), (Names{"enter:Gate"}));

        game.object(hidden).setActive(true);
        game.step(3);
        EXPECT_EQ(gate.names(), (Names{"enter:Ball", "enter:Ball"}));
        EXPECT_EQ(ball.names(), (Names{"enter:Gate", "enter:Gate"}));
    }
}

TEST_F(PhysicsTest, RemovingAnObjectInsideATriggerEndsSilently) {
    ASSERT_TRUE(load(gateAndBall(0.0f)));
    game.step(3);
    game.object("Ball").remove();
    game.step(10);
    EXPECT_EQ(game.scene().find("Ball"), nullptr);
    EXPECT_EQ(get<TriggerLog>("Gate").names(), (Names{"enter:Ball"}));
}

TEST_F(PhysicsTest, ACallbackThatHidesABodyStopsItsOtherContactsOfTheStep) {
    // The ball enters two hazards in the same step; the first callback hides it (a character dying),
    // so the other hazard never hears it.
    ASSERT_TRUE(load(R"({ "name": "HazardA", "position": [0, 0.6], "components": [
        { "type": "BoxCollider", "size": [2, 1], "isTrigger": true }, { "type": "TriggerLog" } ] },
      { "name": "HazardB", "position": [0, -0.6], "components": [
        { "type": "BoxCollider", "size": [2, 1], "isTrigger": true }, { "type": "TriggerLog" } ] },
      { "name": "Ball", "position": [-3, 0], "components": [
        { "type": "Body", "gravityScale": 0 }, { "type": "CircleCollider", "radius": 0.5 },
        { "type": "HideOnEnter" }, { "type": "TriggerLog" } ] })"));
    get<Body>("Ball").setVelocity({5.0f, 0.0f});
    game.step(60);
    EXPECT_FALSE(game.object("Ball").activeSelf());
    const size_t heard = get<TriggerLog>("HazardA").heard.size() + get<TriggerLog>("HazardB").heard.size();
    EXPECT_EQ(heard, 1u);
    // The ball's own log comes after the component that hid it.
    EXPECT_TRUE(get<TriggerLog>("Ball").heard.empty());
}
