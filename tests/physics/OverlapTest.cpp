// overlapCircle: exact shapes, layer masks, triggers and hidden objects left out.
#include <string>

#include "physics/PhysicsTestScene.hpp"

using namespace physics_test;
using platform::LayerMask;

namespace {

// Layers of scenes/scenes.json.
constexpr LayerMask kGround{1u << 1};
// Each mask holds a single, different bit (2 and 4), so a shape on one of these layers can't match
// the other's mask.
constexpr LayerMask kPlayer{1u << 2};

}  // namespace

TEST_F(PhysicsTest, OverlapCircleTestsShapesOnTheMaskedLayers) {
    // Player has gravityScale 0 so that it is still at (-5, 0) after the ten steps; a falling one
    // would fail the two rows that look for it there.
    ASSERT_TRUE(load(R"({ "name": "Planet", "layer": "Ground", "components": [
        { "type": "CircleCollider", "radius": 1 } ] },
      { "name": "Sensor", "layer": "Ground", "position": [5, 0], "components": [
        { "type": "BoxCollider", "size": [2, 2], "isTrigger": true } ] },
      { "name": "Player", "layer": "Player", "position": [-5, 0], "components": [
        { "type": "Body", "gravityScale": 0 }, { "type": "BoxCollider", "size": [1, 1] } ] },
      { "name": "Big", "layer": "Ground", "position": [0, 5], "scale": [2, 2, 1], "components": [
        { "type": "CircleCollider", "radius": 0.5 } ] },
      { "name": "Away", "layer": "Ground", "position": [0, -5], "active": false, "components": [
        { "type": "BoxCollider", "size": [2, 2] } ] })"))
        << game.lastError();
    struct Case {
        const char* what;
        glm::vec2 centre;
        float radius;
        LayerMask mask;
        bool hit;
    };
    // Near misses are chosen by distance. From (0.9, 0.9) the planet's centre is 1.27 away, and
    // 1.27 - 0.2 = 1.07 is more than its radius 1, though the point lies within its bounding box.
    // Big has radius 0.5 * 2 = 1 about y = 5, so its top is at 6: 5.9 is inside only if the scale
    // counts (unscaled it would end at 5.5), and 6.2 - 0.1 = 6.1 stays clear.
    const Case cases[] = {
        {"inside the planet", {0.0f, 0.0f}, 0.1f, kGround, true},
        {"touching its edge", {1.1f, 0.0f}, 0.2f, kGround, true},
        {"in its bounding box only", {0.9f, 0.9f}, 0.2f, kGround, false},
        {"planet on another layer than the mask", {0.0f, 0.0f}, 0.1f, kPlayer, false},
        {"a trigger only", {5.0f, 0.0f}, 0.5f, kGround, false},
        {"the player's layer", {-5.0f, 0.0f}, 0.1f, kPlayer, true},
        {"every layer", {-5.0f, 0.0f}, 0.1f, LayerMask::all(), true},
        {"an empty mask", {0.0f, 0.0f}, 0.1f, LayerMask{}, false},
        {"inside a scaled circle", {0.0f, 5.9f}, 0.05f, kGround, true},
        {"outside the scaled circle", {0.0f, 6.2f}, 0.1f, kGround, false},
        {"a hidden object", {0.0f, -5.0f}, 0.5f, kGround, false},
        {"a negative radius", {0.0f, 0.0f}, -1.0f, kGround, false},
    };
    // Colliders count from the moment they are shown, and still after steps.
    for (int steps : {0, 10}) {
        // The zero has to come first: both passes use the same game, so only the first one asks
        // before this test has stepped.
        game.step(steps);
        for (const Case& c : cases)
            EXPECT_EQ(world().overlapCircle(c.centre, c.radius, c.mask), c.hit)
                << c.what << " after " << steps;
    }

    // No step runs between these changes and the queries, so hiding and showing must take effect
    // at once.
    game.object("Planet").setActive(false);
    EXPECT_FALSE(world().overlapCircle({0.0f, 0.0f}, 0.1f, kGround));
    game.object("Away").setActive(true);
    EXPECT_TRUE(world().overlapCircle({0.0f, -5.0f}, 0.5f, kGround));
}

TEST_F(PhysicsTest, CollidersStayRightWhileMostOfTheirNeighboursGoAndComeBack) {
    // Ten boxes in a row; hiding most of them closes up the world's list of bodies underneath.
    std::string json;
    // Boxes are 1 wide and 3 apart, so a probe of radius 0.1 at i * 3 can only touch box i.
    for (int i = 0; i < 10; ++i)
        json += std::string(i ? "," : "") + R"({ "name": "Box)" + std::to_string(i) +
                R"(", "layer": "Ground", "position": [)" + std::to_string(i * 3) +
                R"(, 0], "components": [ { "type": "BoxCollider", "size": [1, 1] } ] })";
    ASSERT_TRUE(load(json)) << game.lastError();
    const bool shown[10] = {true, false, false, true, false, false, false, true, false, true};
    // Hides six of the ten, from the highest index down, leaving 0, 3, 7 and 9.
    for (int i = 9; i >= 0; --i)
        if (!shown[i]) game.object("Box" + std::to_string(i)).setActive(false);
    // Checks all ten places, so a box lost and a hidden one still found both fail; expected must
    // point to ten values.
    const auto expectShown = [&](const bool* expected, const char* when) {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(world().overlapCircle({i * 3.0f, 0.0f}, 0.1f, kGround), expected[i])
                << "Box" << i << when;
    };
    expectShown(shown, " after the others went");
    game.step(5);
    expectShown(shown, " after steps");

    // Box4 returns before Box0 goes, so the shown set grows to five and then shrinks to 3, 4, 7
    // and 9.
    game.object("Box4").setActive(true);
    game.object("Box0").setActive(false);
    const bool later[10] = {false, false, false, true, true, false, false, true, false, true};
    game.step(5);
    expectShown(later, " after one came back and another went");
}
