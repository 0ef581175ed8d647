#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "mapgen/StageManager.hpp"
#include "planner/AutoplayInput.hpp"
#include "planner/JumpPlanner.hpp"
#include "planner/PlanWorld.hpp"
#include "planner/PlannerScenes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "run/PlayerMovement.hpp"
#include "support/TestGame.hpp"

namespace {

std::string pieceList(const std::string& planet, int pieces) {
    std::string list;
    for (int i = 0; i < pieces; ++i)
        list += (i ? ", \"@pieces/" : "\"@pieces/") + planet + "_0" + std::to_string(i) + "\"";
    return "[" + list + "]";
}

// A stage of the real pieces with the character of the run scenes and, optionally, the comet of the
// run scenes, which keeps crossing the character's column at heights it can reach.
std::string stage(const std::string& planet, int pieces, bool comet) {
    std::string objects = R"(
      { "id": "planet", "name": "Planet", "layer": "Ground",
        "components": [ { "type": "CircleCollider", "radius": 4 }, { "type": "PlanetRotate" } ],
        "children": [ { "id": "regular", "name": "Regular" }, { "id": "finals", "name": "Finals" },
                      { "id": "empty", "name": "Empty", "active": false, "template": "@pieces/empty_stage" } ] },
      )" + planner_tests::character() +
                          R"(,
      { "name": "Score", "components": [ { "type": "ScoreSystem" } ] },
      { "name": "Maps", "components": [ { "type": "StageManager",
          "stages": [ { "name": "Regular", "id": 0, "maps": )" +
                          pieceList(planet, pieces) + R"( },
                      { "name": "Final", "id": 1, "maps": ["@pieces/)" +
                          planet + R"(_final"] } ],
          "stagesContainer": ["#regular", "#finals"], "emptyMap": "#empty",
          "limited": [)" + std::to_string(pieces - 1) +
                          R"(] } ] })";
    if (comet)
        objects += R"(,
      { "name": "Comet", "layer": "Hazard", "position": [14, 26, 0],
        "components": [ { "type": "CircleCollider", "radius": 0.25, "isTrigger": true }, { "type": "Damageable" },
                        { "type": "Comet", "otX1": 13, "otX2": 18, "otY1": 23, "otY2": 29, "border1": -60,
                          "border2": -12 } ] })";
    return R"({ "objects": [ )" + objects + " ] }";
}

// Plays a stage with the bot until it is complete (the finish writes the planet's key), the
// character dies, or well past the stage's length; true when complete.
bool botClears(const std::string& planet, const char* key, int pieces, bool comet, uint64_t seed,
               std::string& how, Autoplay::Style style = Autoplay::Style::Perfect,
               std::vector<long long>* pressFrames = nullptr) {
    testing_support::TestGame game;
    platform::Random::seed(seed);
    AutoplayInput input(style, seed);
    game.engine->setEventSource(&input);
    if (!game.loadJson(stage(planet, pieces, comet))) {
        how = game.lastError();
        return false;
    }
    const auto* player = game.scene().findComponent<PlayerMovement>();
    const int frames = (pieces * 6 + 15) * 60;
    for (int frame = 0; frame < frames; ++frame) {
        game.step();
        if (pressFrames && input.pressed) pressFrames->push_back(game.engine->time().frameCount);
        if (game.store->hasKey(key)) return input.presses > 0;
        if (player->health <= 0.0f) {
            how = "died on frame " + std::to_string(frame) + " in piece " +
                  std::to_string(StageManager::Instance.get()->step);
            return false;
        }
    }
    how = "not complete after " + std::to_string(frames) + " frames";
    return false;
}

// The character falling from rest at height 10 on a planet that does not turn, and a comet that
// starts over after 0.1 s from one of `starts`.
PlanWorld fallingUnderAComet(int jumps, std::vector<glm::vec2> starts) {
    PlanWorld world;
    world.y = 10.0f;
    world.jumps = jumps;
    world.planetDegreesPerSecond = 0.0f;
    PlanWorld::CometRestart next;
    next.restart = 0.1f;
    next.speed = 12.5f;
    next.radius = 0.25f;
    next.vanishX = -100.0f;
    next.starts = std::move(starts);
    world.cometRestarts = {next};
    return world;
}

// A comet that has not started its flight yet: the planner cannot dodge its unknown course in
// advance, only keep a way open to dodge it once it shows. Falling with no jump left, nothing is
// open; with a jump in hand, the search finds the way.
TEST(JumpPlannerRisk, AFlightStillToComeCountsOnlyWhenNoWayDodgesIt) {
    for (int jumps : {0, 1}) {
        SCOPED_TRACE(std::to_string(jumps) + " jumps left");
        // Free fall from rest puts the character at about 6.3 after half a second; the comet starts
        // over after 0.1 s and crosses the column there and then.
        const PlanWorld world = fallingUnderAComet(jumps, {{5.0f, 6.32f + 5.0f}});
        JumpPlanner::Options o;
        o.frames = 60;
        o.surviveWins = true;
        const JumpPlanner::Plan plan = JumpPlanner(world, o).search();
        ASSERT_EQ(plan.outcome, JumpPlanner::Outcome::Survived);
        if (jumps == 0) {
            EXPECT_GT(plan.risk, 0.9f);
        } else {
            EXPECT_LT(plan.risk, 0.05f);
        }
    }
}

// The character standing on a planet that does not turn, with both jumps in hand.
PlanWorld standingStill() {
    PlanWorld world;
    world.y = 4.45f;
    world.isPlanet = true;
    world.jumps = 2;
    world.planetDegreesPerSecond = 0.0f;
    world.shapes.push_back({});  // the ground under the character
    world.shapes.back().circle = true;
    world.shapes.back().radius = 4.0f;
    world.shapes.back().ground = true;
    return world;
}

// What was decided before a reaction time is kept: in the committed frames the plan presses on the
// committed frames and on no others, even where another timing would do better.
TEST(JumpPlannerCommit, TheCommittedFramesPressAsCommitted) {
    const PlanWorld world = standingStill();
    JumpPlanner::Options o;
    o.frames = 40;
    o.surviveWins = true;
    o.groundPressEvery = 1;
    o.committedFrames = 12;
    o.committed = {3};
    const JumpPlanner::Plan plan = JumpPlanner(world, o).search();
    ASSERT_EQ(plan.outcome, JumpPlanner::Outcome::Survived);
    std::vector<int> early;
    for (int f : plan.presses)
        if (f <= 12) early.push_back(f);
    EXPECT_EQ(early, std::vector<int>{3});
}

// Two searches that went the same way: the same plan from the same number of states.
void expectSamePlan(const JumpPlanner::Plan& a, const JumpPlanner::Plan& b) {
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.presses, b.presses);
    EXPECT_EQ(a.endFrame, b.endFrame);
    EXPECT_EQ(a.truncated, b.truncated);
    EXPECT_EQ(a.risk, b.risk);
    EXPECT_EQ(a.states, b.states);
}

// Buffers and planners kept from search to search, as the bot keeps them, give every plan a fresh
// planner gives: whatever an earlier search left (a larger tree, another table size, committed
// frames, another world's poses) is not read again.
TEST(JumpPlannerBuffers, ReusedBuffersPlanAsFreshOnes) {
    const PlanWorld ground = standingStill();
    const PlanWorld falling = fallingUnderAComet(1, {{5.0f, 6.32f + 5.0f}, {5.0f, 8.0f + 5.0f}});
    struct Case {
        const PlanWorld* world;
        int frames, cap, committedFrames;
        std::vector<int> committed;
    };
    const Case cases[] = {{&ground, 120, 3000, 0, {}}, {&falling, 60, 3000, 0, {}},
                          {&ground, 40, 40, 0, {}},    {&ground, 80, 3000, 12, {3}},
                          {&falling, 90, 500, 0, {}},  {&ground, 120, 3000, 0, {}}};
    JumpPlanner::Buffers kept;
    JumpPlanner keptPlanner(falling, JumpPlanner::Options{});
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Case& c = cases[i];
        JumpPlanner::Options o;
        o.frames = c.frames;
        o.surviveWins = true;
        o.groundPressEvery = 1;
        o.maxAirPresses = 2;
        o.maxStatesPerFrame = c.cap;
        o.committedFrames = c.committedFrames;
        o.committed = c.committed;
        const JumpPlanner planner(*c.world, o);
        const JumpPlanner::Plan fresh = planner.search();
        // A planner reset for this world after planning for the last one, as the bot resets its own.
        keptPlanner.reset(*c.world, o);
        const JumpPlanner::Plan reused = keptPlanner.search(kept);
        expectSamePlan(reused, fresh);
    }
}

// A merge key worked out four at a time is the one worked out alone, rounding half away from zero
// at the quantum's halves, below it, for negative heights and speeds, and far from the planet.
TEST(JumpPlannerKeys, FourAtATimeAgreeWithOneByOne) {
    const float values[] = {0.0f,  -0.0f,  0.01f,   -0.01f,  0.03f,   -0.03f,   0.05f,  -0.05f, 0.0099999f,
                            4.45f, -7.77f, 123.45f, -0.149f, 1000.0f, 65536.5f, 1.9e7f, -1.9e7f};
    for (const float y : values)
        for (const float vy : values)
            for (const uint32_t flags : {0u, 1u, 6u, 0x7FFu, 0xFFFFFu}) {
                SCOPED_TRACE(std::to_string(y) + ", " + std::to_string(vy) + ", " + std::to_string(flags));
                EXPECT_EQ(JumpPlanner::mergeKey(y, vy, flags, true),
                          JumpPlanner::mergeKey(y, vy, flags, false));
            }
    // Heights a quantum apart, or flags apart, never share a key.
    EXPECT_NE(JumpPlanner::mergeKey(4.45f, 0.0f, 0, true), JumpPlanner::mergeKey(4.47f, 0.0f, 0, true));
    EXPECT_NE(JumpPlanner::mergeKey(4.45f, 0.0f, 0, true), JumpPlanner::mergeKey(4.45f, 0.0f, 1, true));
}

// Most states are stepped four at a time, poses pass over pieces that cannot turn near for a while,
// a comet's starts share their walk, and the courses still to come are walked back up to 64 at once;
// on worlds read from a run of real pieces with a comet in play, with the bot's own options, with
// and without committed presses and with the state cap biting, the search plans exactly as it does
// stepping every state on its own, over poses and courses made from nothing, walking back one
// course at a time.
TEST(JumpPlannerFours, PlansAsOneStateAtATime) {
    testing_support::TestGame game;
    platform::Random::seed(4);
    AutoplayInput input(Autoplay::Style::Perfect, 4);
    game.engine->setEventSource(&input);
    ASSERT_TRUE(game.loadJson(stage("mars", 3, true))) << game.lastError();
    const auto* player = game.scene().findComponent<PlayerMovement>();
    int compared = 0;
    for (int frame = 1; frame <= 1500 && player->health > 0.0f; ++frame) {
        game.step();
        if (frame % 25 != 0) continue;
        PlanWorld world;
        if (!world.readScene(game.scene())) continue;
        for (const int cap : {3000, 60}) {
            for (const bool commit : {false, true}) {
                SCOPED_TRACE("frame " + std::to_string(frame) + ", cap " + std::to_string(cap) +
                             (commit ? ", committed" : ""));
                JumpPlanner::Options o = Autoplay::planOptions(Autoplay::kCautions[1]);
                o.maxStatesPerFrame = cap;
                if (commit) {
                    o.committedFrames = 12;
                    o.committed = {4, 9};
                }
                const JumpPlanner::Plan fours = JumpPlanner(world, o).search();
                o.oneAtATime = true;
                const JumpPlanner::Plan single = JumpPlanner(world, o).search();
                expectSamePlan(fours, single);
            }
        }
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

// The human-like bot repeats a run for a seed, plays another seed differently, and, late and
// imprecise as it is, still gets through an easy stretch.
TEST(Autoplay, TheHumanLikeBotIsSeededAndStillPlays) {
    std::string how;
    std::vector<long long> a, b, c;
    EXPECT_TRUE(botClears("earth", "EarthComplete", 3, false, 1, how, Autoplay::Style::Human, &a)) << how;
    botClears("earth", "EarthComplete", 3, false, 1, how, Autoplay::Style::Human, &b);
    botClears("earth", "EarthComplete", 3, false, 2, how, Autoplay::Style::Human, &c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::vector<long long> perfect;
    botClears("earth", "EarthComplete", 3, false, 1, how, Autoplay::Style::Perfect, &perfect);
    EXPECT_NE(a, perfect);
}

// The bot follows its plan while the world is as the plan assumed, and plans anew on the next
// frame once it is not: a hazard coming into the world, one piece's collider for another (as many
// as before), the character pushed off the height the plan had for it.
TEST(Autoplay, DropsItsPlanOnceTheWorldIsNotWhatItAssumed) {
    struct Case {
        const char* name;
        std::function<void(testing_support::TestGame&)> before, change;
        bool replans;
    };
    const auto show = [](const char* name, bool shown) {
        return [=](testing_support::TestGame& g) { g.object(name).setActive(shown); };
    };
    const Case cases[] = {
        {"nothing changes", nullptr, nullptr, false},
        {"a hazard shows", nullptr, show("SpikeA", true), true},
        {"one collider for another", show("SpikeA", true),
         [](testing_support::TestGame& g) {
             g.object("SpikeA").setActive(false);
             g.object("SpikeB").setActive(true);
         },
         true},
        {"the character pushed up", nullptr,
         [](testing_support::TestGame& g) { g.object("Player").localPosition.y += 0.3f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestGame game;
        AutoplayInput input;
        game.engine->setEventSource(&input);
        ASSERT_TRUE(game.loadJson(planner_tests::calmPlanet())) << game.lastError();
        if (c.before) c.before(game);
        game.step(30);
        // Right after a plan is made, a few frames before the next one is due.
        for (int i = 0;
             i < Autoplay::kReplanEvery && input.bot.lastPlan().madeOn != game.engine->time().frameCount; ++i)
            game.step();
        ASSERT_EQ(input.bot.lastPlan().madeOn, game.engine->time().frameCount);
        game.step(2);
        const long long madeOn = input.bot.lastPlan().madeOn;
        ASSERT_LT(madeOn, game.engine->time().frameCount) << "planned again with nothing changed";
        if (c.change) c.change(game);
        game.step();
        EXPECT_EQ(input.bot.lastPlan().madeOn != madeOn, c.replans);
    }
}

TEST(Autoplay, ClearsTheHardestStage) {
    std::string how;
    EXPECT_TRUE(botClears("desert", "DesertComplete", 10, false, 1, how)) << how;
}

// Comets start over at random points, and one that comes while the character is high in the air
// with no jump left cannot be escaped; most runs get through.
TEST(Autoplay, SurvivesCometsInMostRuns) {
    int cleared = 0;
    std::string log;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        std::string how;
        if (botClears("mars", "MarsComplete", 3, true, seed, how)) {
            ++cleared;
        } else {
            log += "seed " + std::to_string(seed) + ": " + how + "\n";
        }
    }
    EXPECT_GE(cleared, 2) << log;
}

}  // namespace
