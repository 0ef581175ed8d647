#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "planner/PlanColliders.hpp"
#include "planner/PlanWorld.hpp"
#include "planner/PlannerScenes.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "run/Comet.hpp"
#include "support/TestGame.hpp"

namespace {

// The colliders as a fresh read finds them, against the ones sorted once and kept.
void expectSameShapes(const std::vector<PlanShape>& fresh, const std::vector<PlanShape>& kept) {
    ASSERT_EQ(fresh.size(), kept.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE("shape " + std::to_string(i));
        EXPECT_EQ(fresh[i].role, kept[i].role);
        EXPECT_EQ(fresh[i].motion, kept[i].motion);
        EXPECT_EQ(fresh[i].ground, kept[i].ground);
        EXPECT_EQ(fresh[i].circle, kept[i].circle);
        EXPECT_EQ(fresh[i].centre, kept[i].centre);
        EXPECT_EQ(fresh[i].points, kept[i].points);
    }
}

// Reads the scene into `kept` with the kept colliders, and a fresh read besides to hold it to.
void readAsFresh(const platform::Scene& scene, PlanColliders& colliders, PlanWorld& kept) {
    PlanWorld fresh;
    ASSERT_TRUE(fresh.readScene(scene));
    ASSERT_TRUE(kept.readScene(scene, colliders, true));
    expectSameShapes(fresh.shapes, kept.shapes);
}

// Kept from frame to frame, the sorted colliders follow what the scene does to them: the planet
// turning, a piece showing, a collider moved off the planet, one removed and another made.
TEST(PlanColliders, KeepUpWithTheSceneAsAFreshReadDoes) {
    testing_support::TestGame game;
    ASSERT_TRUE(game.loadJson(planner_tests::calmPlanet())) << game.lastError();
    PlanColliders colliders;
    PlanWorld kept;
    const auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        readAsFresh(game.scene(), colliders, kept);
    };
    check("the start");
    game.step(20);
    check("the planet turning");
    game.object("SpikeA").localPosition = {-2.1f, 3.64f, 0.0f};  // behind, turning away
    game.object("SpikeA").setActive(true);
    game.object("SpikeB").setActive(true);
    game.step();
    check("two pieces showing");
    ASSERT_EQ(kept.shapes.size(), 3u);
    EXPECT_EQ(kept.shapes[1].role, PlanShape::Role::Hazard);
    EXPECT_EQ(kept.shapes[2].role, PlanShape::Role::Solid);
    // Off the planet, and still in the same place in the scene's order.
    game.object("SpikeB").setParent(&game.object("Holder"), /*keepWorld*/ true);
    game.step();
    check("a solid moved off the planet");
    EXPECT_EQ(kept.shapes[2].motion, PlanShape::Motion::Fixed);
    game.object("SpikeB").remove();
    game.step();
    platform::SceneObject& made = game.scene().create("Late", &game.object("Planet"));
    made.localPosition = {0.0f, 6.0f, 0.0f};
    made.add<platform::CircleCollider>().radius = 0.3f;
    game.step();
    check("a collider removed and another made");
    EXPECT_TRUE(kept.shapes.back().circle);
}

// Between two reads with nothing else going on in the scene (no frame, so no other change comes
// with it), each change to the colliders is noticed as a fresh read notices it. A piece shown again
// is the same collider to the planner, one moved under another object is not; a hidden character
// is no character.
TEST(PlanColliders, NoticeEachChangeOnItsOwn) {
    testing_support::TestGame game;
    ASSERT_TRUE(game.loadJson(planner_tests::calmPlanet())) << game.lastError();
    game.object("SpikeA").setActive(true);
    game.object("SpikeB").setActive(true);
    game.step();
    PlanColliders colliders;
    PlanWorld kept;
    std::vector<uint64_t> layout;
    const auto read = [&](const char* after) {
        SCOPED_TRACE(after);
        readAsFresh(game.scene(), colliders, kept);
        colliders.layout(layout);
    };
    read("the start");
    ASSERT_EQ(layout.size(), 3u);
    const std::vector<uint64_t> first = layout;
    read("nothing");
    EXPECT_EQ(layout, first);
    game.object("SpikeB").setActive(false);
    read("a piece hidden");
    EXPECT_EQ(layout, std::vector<uint64_t>(first.begin(), first.begin() + 2));
    game.object("SpikeB").setActive(true);
    read("shown again");
    EXPECT_EQ(layout, first);
    game.object("SpikeB").setParent(&game.object("Holder"), /*keepWorld*/ true);
    read("moved under another");
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(layout[1], first[1]);
    EXPECT_NE(layout[2], first[2]);
    EXPECT_EQ(kept.shapes[2].motion, PlanShape::Motion::Fixed);
    const uint64_t moved = layout[2];
    // The spike's place taken by another, the moved one shown again with it.
    game.object("SpikeA").remove();
    game.object("SpikeB").setActive(false);
    game.step();
    read("removed");
    game.object("SpikeB").setActive(true);
    platform::SceneObject& made = game.scene().create("Late", &game.object("Planet"));
    made.localPosition = {2.1f, 3.64f, 0.0f};
    made.add<platform::CircleCollider>().radius = 0.25f;
    read("another made in its place");
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_NE(layout[1], first[1]);
    EXPECT_EQ(layout[2], moved);
    EXPECT_EQ(kept.shapes[1].motion, PlanShape::Motion::Planet);

    game.object("Player").setActive(false);
    EXPECT_FALSE(kept.readScene(game.scene(), colliders, true));
    game.object("Player").setActive(true);
    read("the character shown again");
}

// In a scene of many colliders, ones removed and made at a few places (in the middle of long
// runs that stay as they were, then near the ends) leave every other one as it was sorted: the same
// number for it, the same shape as a fresh read finds. A new one gets a number never seen.
TEST(PlanColliders, ManyCollidersKeepTheirSortingThroughChangesAtAFewPlaces) {
    testing_support::TestGame game;
    ASSERT_TRUE(game.loadJson(planner_tests::calmPlanet())) << game.lastError();
    platform::SceneObject& planet = game.object("Planet");
    std::vector<std::string> live = {"Planet"};  // what the planner reads, in the scene's order
    for (int i = 0; i < 150; ++i) {
        platform::SceneObject& rock = game.scene().create("Rock" + std::to_string(i), &planet);
        const float turn = glm::radians(2.0f * static_cast<float>(i));
        rock.localPosition = {4.2f * std::sin(turn), 4.2f * std::cos(turn), 0.0f};
        rock.add<platform::CircleCollider>().radius = 0.1f;
        live.push_back(rock.name);
    }
    game.step();
    PlanColliders colliders;
    PlanWorld kept;
    std::map<std::string, uint64_t> numbers;
    std::vector<uint64_t> seen;
    const auto read = [&](const char* after) {
        SCOPED_TRACE(after);
        readAsFresh(game.scene(), colliders, kept);
        std::vector<uint64_t> layout;
        colliders.layout(layout);
        ASSERT_EQ(layout.size(), live.size());
        std::map<std::string, uint64_t> now;
        for (size_t i = 0; i < live.size(); ++i) {
            const auto before = numbers.find(live[i]);
            if (before != numbers.end())
                EXPECT_EQ(layout[i], before->second) << live[i] << " sorted anew";
            else
                EXPECT_EQ(std::count(seen.begin(), seen.end(), layout[i]), 0)
                    << live[i] << " took an old number";
            now[live[i]] = layout[i];
        }
        numbers = now;
        seen.insert(seen.end(), layout.begin(), layout.end());
    };
    const auto remove = [&](const std::string& name) {
        game.object(name).remove();
        std::erase(live, name);
    };
    read("the start");
    remove("Rock70");
    remove("Rock71");
    game.step();
    game.object("Rock100").createChild("Pebble").add<platform::CircleCollider>().radius = 0.05f;
    live.insert(std::find(live.begin(), live.end(), "Rock100") + 1, "Pebble");
    read("changes in the middle");
    remove("Rock3");
    remove("Rock149");
    game.step();
    game.scene().create("Last", &planet).add<platform::CircleCollider>().radius = 0.1f;
    live.push_back("Last");
    read("changes near the ends");
}

// A world read again, as the bot reads its own every frame, keeps nothing of the last reading: in
// another scene, the character's circle, its ground test, the planet and the comets are what that
// scene has, or the defaults where it has none.
TEST(PlanColliders, AWorldReadAgainKeepsNothingOfTheLastScene) {
    testing_support::TestGame game;
    ASSERT_TRUE(game.loadJson(planner_tests::calmPlanet())) << game.lastError();
    game.object("Player").get<platform::CircleCollider>()->radius = 0.3f;
    game.object("Feet").localPosition.y = -0.6f;
    game.object("Planet").localPosition = {0.5f, 0.0f, 0.0f};
    Comet& comet = game.scene().create("Comet").add<Comet>();
    comet.object().localPosition = {10.0f, 10.0f, 0.0f};
    comet.otX1 = 16;
    comet.otX2 = 18;  // restarts at x 16 or 17
    comet.otY1 = 26;
    comet.otY2 = 27;  // and y 26
    comet.border1 = -60;
    comet.border2 = -12;
    PlanColliders colliders;
    PlanWorld world;
    ASSERT_TRUE(world.readScene(game.scene(), colliders, true));
    EXPECT_FLOAT_EQ(world.radius, 0.3f);
    EXPECT_FLOAT_EQ(world.feetOffset, -0.6f);
    EXPECT_EQ(world.planetCentre, glm::vec2(0.5f, 0.0f));
    ASSERT_EQ(world.cometRestarts.size(), 2u);
    EXPECT_EQ(world.cometRestarts[0].starts, (std::vector<glm::vec2>{{16.0f, 26.0f}, {17.0f, 26.0f}}));
    EXPECT_FALSE(world.shapes.empty());

    ASSERT_TRUE(game.loadJson(R"({ "objects": [ { "name": "Player", "position": [1, 2, 0],
        "components": [ { "type": "Body" }, { "type": "PlayerMovement" } ] } ] })"))
        << game.lastError();
    ASSERT_TRUE(world.readScene(game.scene(), colliders, true));
    PlanWorld fresh;
    ASSERT_TRUE(fresh.readScene(game.scene()));
    EXPECT_EQ(world.radius, PlanWorld::kRadius);
    EXPECT_EQ(world.feetOffset, PlanWorld::kFeetOffset);
    EXPECT_EQ(world.planetCentre, fresh.planetCentre);
    EXPECT_EQ(world.planetDegreesPerSecond, 0.0f);
    EXPECT_TRUE(world.cometRestarts.empty());
    EXPECT_TRUE(world.shapes.empty());
}

// A collider sorted once still turns with the planet: after a while its centre is where the
// planet's turn has carried it.
TEST(PlanColliders, AShapeSortedOnceTurnsWithThePlanet) {
    testing_support::TestGame game;
    ASSERT_TRUE(game.loadJson(planner_tests::calmPlanet())) << game.lastError();
    // Behind the character, turning away from it.
    platform::SceneObject& spike = game.object("SpikeA");
    spike.localPosition = {-2.1f, 3.64f, 0.0f};
    spike.setActive(true);
    PlanColliders colliders;
    PlanWorld world;
    for (int frames : {1, 30, 45}) {
        SCOPED_TRACE(std::to_string(frames) + " frames on");
        game.step(frames);
        ASSERT_TRUE(world.readScene(game.scene(), colliders, true));
        const float turn = glm::radians(game.object("Planet").eulerAngles().z);
        const glm::vec2 expected(-2.1f * std::cos(turn) - 3.64f * std::sin(turn),
                                 -2.1f * std::sin(turn) + 3.64f * std::cos(turn));
        ASSERT_EQ(world.shapes.size(), 2u);
        EXPECT_EQ(world.shapes[1].motion, PlanShape::Motion::Planet);
        EXPECT_NEAR(world.shapes[1].centre.x, expected.x, 1e-4f);
        EXPECT_NEAR(world.shapes[1].centre.y, expected.y, 1e-4f);
    }
}

}  // namespace
