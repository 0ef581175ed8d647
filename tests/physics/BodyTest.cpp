// Dynamic, kinematic and static bodies: gravity, resting, frozen axes, velocity and teleports,
// which body a collider belongs to, and what broken values do.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "physics/PhysicsTestScene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/physics/PolygonCollider.hpp"

using namespace physics_test;
using platform::Body;
using platform::BoxCollider;
using platform::CircleCollider;
using platform::Collider;

namespace {

const char* kGround = R"({ "name": "Ground", "position": [0, 0], "components": [
    { "type": "Body", "kind": "static" }, { "type": "BoxCollider", "size": [20, 1] } ] })";

}  // namespace

TEST_F(PhysicsTest, FallsUnderGravityTimesItsGravityScale) {
    for (float scale : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE("gravityScale " + std::to_string(scale));
        ASSERT_TRUE(load(R"({ "name": "Ball", "position": [2, 100, 7], "components": [
            { "type": "Body", "gravityScale": )" +
                         std::to_string(scale) + R"( },
            { "type": "CircleCollider", "radius": 0.5 }, { "type": "TickCounter" } ] })"))
            << game.lastError();
        game.step(30);
        // Box2D integrates velocity first, then position: after n steps the drop is g dt^2 n(n+1)/2.
        const int n = get<TickCounter>("Ball").ticks;
        ASSERT_GT(n, 20);
        const float dt = fixedStep(), g = 9.81f * scale;
        EXPECT_NEAR(at("Ball").y, 100.0f - g * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f, 1e-3f);
        EXPECT_NEAR(get<Body>("Ball").velocity().y, -g * dt * static_cast<float>(n), 1e-3f);
        EXPECT_EQ(at("Ball").x, 2.0f);
        EXPECT_EQ(game.object("Ball").position().z, 7.0f);  // physics leaves depth alone
    }
}

TEST_F(PhysicsTest, ABodyRestingOnAStaticBoxStaysPut) {
    ASSERT_TRUE(load(std::string(kGround) + R"(, { "name": "Crate", "position": [0, 3], "components": [
        { "type": "Body" }, { "type": "BoxCollider", "size": [1, 1] } ] },
        { "name": "Ball", "position": [4, 3], "components": [
        { "type": "Body" }, { "type": "CircleCollider", "radius": 0.5 } ] })"));
    game.step(180);
    // The ground's top is at 0.5, so a size-1 shape resting on it has its centre near 1.0. Box2D gives
    // polygons a skin of 0.01 and lets a resting shape sink 0.005 (its slop) into the support's skin.
    const glm::vec2 crate = at("Crate"), ball = at("Ball");
    EXPECT_NEAR(crate.y, 1.0f + 0.01f + 0.01f - 0.005f, 0.002f);
    EXPECT_NEAR(ball.y, 1.0f + 0.01f - 0.005f, 0.002f);
    EXPECT_NEAR(crate.x, 0.0f, 1e-4f);
    EXPECT_LT(glm::length(get<Body>("Crate").velocity()), 1e-3f);
    game.step(120);
    EXPECT_NEAR(at("Crate").y, crate.y, 1e-4f);
    EXPECT_NEAR(at("Ball").y, ball.y, 1e-4f);

    // Lifted by game code, the resting (by now sleeping) crate falls again and lands where it was.
    game.object("Crate").setPosition({0.0f, 3.0f, 0.0f});
    game.step(20);
    EXPECT_LT(at("Crate").y, 2.5f);
    game.step(160);
    EXPECT_NEAR(at("Crate").y, crate.y, 1e-3f);
}

TEST_F(PhysicsTest, MassDecidesWhoPushesWhom) {
    // Head-on, without bounce: the pair moves on at the total momentum over the total mass. The light
    // crate's mass comes from its area (1) at density 1.
    ASSERT_TRUE(load(R"({ "name": "Heavy", "position": [-3, 0], "components": [
        { "type": "Body", "gravityScale": 0, "mass": 10 }, { "type": "BoxCollider", "friction": 0 } ] },
      { "name": "Light", "position": [0, 0], "components": [
        { "type": "Body", "gravityScale": 0 }, { "type": "BoxCollider", "friction": 0 } ] })"));
    get<Body>("Heavy").setVelocity({2.0f, 0.0f});
    game.step(120);
    EXPECT_NEAR(get<Body>("Light").velocity().x, 10.0f * 2.0f / 11.0f, 0.05f);
    EXPECT_NEAR(get<Body>("Heavy").velocity().x, 10.0f * 2.0f / 11.0f, 0.05f);
}

TEST_F(PhysicsTest, FrozenAxesHoldOnAFrictionlessSlope) {
    // An upright crate lands on a corner on a 30 degree slope: free, it slides down (x moves) and
    // tips over to lie on the slope (it turns).
    struct Case {
        bool freezeX, freezeRotation;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("freezeX ") + (c.freezeX ? "on" : "off") + ", freezeRotation " +
                     (c.freezeRotation ? "on" : "off"));
        const auto flag = [](bool b) { return b ? "true" : "false"; };
        ASSERT_TRUE(load(R"({ "name": "Slope", "rotation": [0, 0, 30], "components": [
            { "type": "Body", "kind": "static" }, { "type": "BoxCollider", "size": [20, 1], "friction": 0 } ] },
            { "name": "Crate", "position": [0, 2], "components": [
            { "type": "Body", "freezeX": )" +
                         std::string(flag(c.freezeX)) + R"(, "freezeRotation": )" + flag(c.freezeRotation) +
                         R"( },
            { "type": "BoxCollider", "size": [1, 1], "friction": 0 } ] })"))
            << game.lastError();
        game.step(90);
        // A sideways push on top of the slope's.
        get<Body>("Crate").setVelocity({4.0f, 0.0f});
        game.step(30);
        const float x = at("Crate").x, turn = game.object("Crate").eulerAngles().z;
        if (c.freezeX) {
            EXPECT_NEAR(x, 0.0f, 1e-3f);
        } else {
            EXPECT_GT(std::abs(x), 0.3f);
        }
        if (c.freezeRotation) {
            EXPECT_EQ(turn, 0.0f);
        } else {
            EXPECT_GT(std::abs(turn), 5.0f);
        }
        EXPECT_GT(at("Crate").y, -10.0f) << "fell through the slope";
    }
}

TEST_F(PhysicsTest, FrozenXHoldsAgainstAKinematicPush) {
    // A kinematic wall, moved by game code, sweeps sideways through a frozen ball: a kinematic push
    // has no limit, yet the ball must stay on its line (it ends up squeezed or lifted, never shoved
    // more than the joint's small give).
    ASSERT_TRUE(load(std::string(kGround) + R"(, { "name": "Ball", "position": [0, 1.5], "components": [
        { "type": "Body", "freezeX": true, "freezeRotation": true }, { "type": "CircleCollider", "radius": 0.5 } ] },
        { "name": "Wall", "position": [3, 1.5], "components": [
        { "type": "Body", "kind": "kinematic" }, { "type": "BoxCollider", "size": [0.6, 1.2] } ] })"));
    game.step(30);
    float widest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        game.object("Wall").translate({-5.0f / 60.0f, 0.0f, 0.0f});
        game.step();
        widest = std::max(widest, std::abs(at("Ball").x));
    }
    EXPECT_LT(at("Wall").x, -3.0f) << "the wall went past the ball";
    EXPECT_LE(widest, 0.25f);
}

TEST_F(PhysicsTest, VelocityAndTeleportsCarryOnFromWhereTheObjectIs) {
    ASSERT_TRUE(load(R"({ "name": "Puck", "position": [0, 0, 2], "components": [
        { "type": "Body", "gravityScale": 0 }, { "type": "CircleCollider", "radius": 0.25 },
        { "type": "TickCounter" } ] })"));
    Body& puck = get<Body>("Puck");
    puck.setVelocity({3.0f, -4.0f});
    EXPECT_EQ(puck.velocity(), glm::vec2(3.0f, -4.0f));
    auto& ticks = get<TickCounter>("Puck").ticks;

    auto expectMovedFrom = [&](glm::vec2 start, int ticksBefore) {
        const float t = fixedStep() * static_cast<float>(ticks - ticksBefore);
        EXPECT_NEAR(at("Puck").x, start.x + 3.0f * t, 1e-3f);
        EXPECT_NEAR(at("Puck").y, start.y - 4.0f * t, 1e-3f);
    };
    game.step(30);
    expectMovedFrom({0.0f, 0.0f}, 0);

    // Game code moves the object: the body goes there and keeps its velocity.
    game.object("Puck").setPosition({10.0f, 10.0f, 2.0f});
    int before = ticks;
    game.step(30);
    expectMovedFrom({10.0f, 10.0f}, before);

    // Teleporting through the body moves the object at once.
    puck.setPosition({-5.0f, 1.0f});
    EXPECT_EQ(at("Puck"), glm::vec2(-5.0f, 1.0f));
    before = ticks;
    game.step(30);
    expectMovedFrom({-5.0f, 1.0f}, before);
    EXPECT_EQ(game.object("Puck").position().z, 2.0f);
    EXPECT_EQ(puck.velocity(), glm::vec2(3.0f, -4.0f));
}

TEST_F(PhysicsTest, TimeScaleZeroTakesNoPhysicsSteps) {
    ASSERT_TRUE(load(R"({ "name": "Ball", "position": [0, 5], "components": [
        { "type": "Body" }, { "type": "CircleCollider" }, { "type": "TickCounter" } ] })"));
    game.engine->time().scale = 0.0f;
    game.step(30);
    EXPECT_EQ(get<TickCounter>("Ball").ticks, 0);
    EXPECT_EQ(at("Ball"), glm::vec2(0.0f, 5.0f));
}

TEST_F(PhysicsTest, CollidersBelongToTheNearestBodyAtOrAboveThem) {
    // The cart's own box comes before its Body in the list; the wheel is a child without a Body.
    ASSERT_TRUE(load(std::string(kGround) + R"(, { "name": "Cart", "position": [0, 5], "components": [
        { "type": "BoxCollider", "size": [1, 1] }, { "type": "Body", "freezeRotation": true } ],
        "children": [ { "name": "Wheel", "position": [0, -1], "components": [
            { "type": "CircleCollider", "radius": 0.5 } ] } ] })"));
    Body& cart = get<Body>("Cart");
    EXPECT_EQ(get<BoxCollider>("Cart").body(), &cart);
    EXPECT_EQ(get<CircleCollider>("Wheel").body(), &cart);
    game.step(180);
    // It stands on its wheel: ground top 0.5, wheel radius 0.5, wheel 1 below the cart.
    EXPECT_NEAR(at("Cart").y, 2.0f, 0.01f);
    EXPECT_NEAR(at("Wheel").y, 1.0f, 0.01f);
    EXPECT_NEAR(get<CircleCollider>("Wheel").worldCentre().y, 1.0f, 0.01f);

    // A Body added to an object whose collider had a body of its own takes the collider over.
    platform::SceneObject& late = game.scene().create("Late");
    late.localPosition = {5.0f, 5.0f, 0.0f};
    auto& circle = late.add<CircleCollider>();
    game.step(30);
    EXPECT_EQ(at("Late"), glm::vec2(5.0f, 5.0f));  // its own body follows the object, which stays
    Body& body = late.add<Body>();
    EXPECT_EQ(circle.body(), &body);
    game.step(30);
    EXPECT_LT(at("Late").y, 4.0f);
}

TEST_F(PhysicsTest, AnUnknownBodyKindIsALoadErrorAtItsPath) {
    EXPECT_FALSE(load(R"({ "name": "Ball", "components": [ { "type": "Body", "kind": "floating" } ] })"));
    EXPECT_NE(game.lastError().find("kind"), std::string::npos) << game.lastError();
    EXPECT_NE(game.lastError().find("\"dynamic\", \"kinematic\" or \"static\", got \"floating\""),
              std::string::npos)
        << game.lastError();
}

TEST_F(PhysicsTest, CollidersThatMakeNoShapeStayOutAndSaySo) {
    struct Case {
        const char* component;
        const char* reason;
        const char* scale = "[1, 1, 1]";
    };
    const Case cases[] = {
        {R"("type": "PolygonCollider", "points": [[0, 0], [1, 0]])", "3 to 8"},
        {R"("type": "PolygonCollider", "points": [[0,0],[1,0],[2,0],[3,0],[4,0],[5,0],[6,0],[7,0],[8,1]])",
         "3 to 8"},
        {R"("type": "PolygonCollider", "points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]])", "convex"},
        {R"("type": "PolygonCollider", "points": [[0, 1], [-0.59, -0.81], [0.95, 0.31], [-0.95, 0.31], [0.59, -0.81]])",
         "convex"},
        {R"("type": "PolygonCollider", "points": [[0, 0], [1, 0], [2, 0]])", "no area"},
        {R"("type": "PolygonCollider", "points": [[0, 0], [1, 0], [1, 0.001], [0, 1]])", "closer than"},
        {R"("type": "BoxCollider", "size": [0, 1])", "size must be more than 0"},
        {R"("type": "CircleCollider", "radius": -1)", "radius must be more than 0"},
        {R"("type": "CircleCollider", "radius": 1)", "radius comes to 0", "[0, 0, 1]"},
        {R"("type": "BoxCollider", "size": [1, 1])", "closer than", "[1, 0, 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        game.log.clearCaptured();
        ASSERT_TRUE(load(std::string(R"({ "name": "Odd", "position": [0, 3], "scale": )") + c.scale +
                         R"(, "components": [ { "type": "Body" }, { )" + c.component + " } ] }"))
            << game.lastError();
        const Collider* collider = game.object("Odd").get<Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->inWorld());
        bool said = false;
        for (const auto& line : game.log.captured())
            said |= line.level == platform::LogLevel::Error &&
                    line.text.find("\"Odd\"") != std::string::npos &&
                    line.text.find(c.reason) != std::string::npos &&
                    line.text.find("takes no part in physics") != std::string::npos;
        EXPECT_TRUE(said);
        game.step(5);  // and nothing breaks
    }
}

TEST_F(PhysicsTest, APolygonRestsOnItsLowestEdge) {
    // Points given clockwise: Box2D wants them the other way, so this also checks the winding is fixed.
    ASSERT_TRUE(load(std::string(kGround) + R"(, { "name": "Wedge", "position": [0, 3], "components": [
        { "type": "Body", "freezeRotation": true },
        { "type": "PolygonCollider", "points": [[-1, -0.5], [0, 1], [1, -0.5]] } ] })"));
    ASSERT_TRUE(get<platform::PolygonCollider>("Wedge").inWorld());
    game.step(120);
    EXPECT_NEAR(at("Wedge").y, 1.0f + 0.01f + 0.01f - 0.005f, 0.002f);  // skins and slop, as for a box
}

// The collider version moves whenever a collider comes into the world or leaves it, and only then,
// so which colliders are in the world can be kept while it holds.
TEST_F(PhysicsTest, TheColliderVersionMovesWithWhatIsInTheWorld) {
    ASSERT_TRUE(load(std::string(kGround) + R"(, { "name": "Ball", "position": [0, 3], "components": [
        { "type": "Body" }, { "type": "CircleCollider", "radius": 0.5 } ] },
        { "name": "Lone", "position": [5, 5], "components": [ { "type": "CircleCollider", "radius": 0.5 } ] },
        { "name": "Odd", "position": [-5, 5], "active": false, "components": [
            { "type": "CircleCollider", "radius": -1 } ] })"));
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const Case cases[] = {
        {"falling and resting", [&] { game.step(60); }, false},
        {"a body hidden with its collider", [&] { game.object("Ball").setActive(false); }, true},
        {"shown again", [&] { game.object("Ball").setActive(true); }, true},
        {"a collider that makes no shape shown", [&] { game.object("Odd").setActive(true); }, false},
        {"a body taking over a collider", [&] { game.object("Lone").add<Body>(); }, true},
        {"a collider made", [&] { game.scene().create("Late").add<CircleCollider>(); }, true},
        {"an object without a collider made", [&] { game.scene().create("Bare"); }, false},
        {"a collider removed",
         [&] {
             game.object("Late").remove();
             game.step(1);
         },
         true},
    };
    for (const Case& c : cases) {
        const uint64_t before = world().colliderVersion();
        c.change();
        EXPECT_EQ(world().colliderVersion() != before, c.moves) << c.what;
    }
    EXPECT_FALSE(get<CircleCollider>("Odd").inWorld());
    // Another world never has the same version.
    const uint64_t last = world().colliderVersion();
    ASSERT_TRUE(load(kGround));
    EXPECT_NE(world().colliderVersion(), last);
}
