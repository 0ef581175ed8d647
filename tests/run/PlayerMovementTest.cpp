// The character: ground test, jumps and extra jumps, jump effects, the "Jumps" count, score
// pacing and the end of the run.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/store/Store.hpp"
#include "run/JumpDestroy.hpp"
#include "run/PlayerMovement.hpp"
#include "run/RunFixture.hpp"
#include "run/ScoreSystem.hpp"
#include "support/TestGame.hpp"

using testing_support::TempDir;
using testing_support::TestGame;

namespace {

const char* kFlatFloor = R"({ "name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
    "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider", "size": [20, 1] } ] })";
// The run scenes' planet under the character's feet: a curved floor, and no polygon skin.
const char* kPlanetFloor = R"({ "name": "Floor", "layer": "Ground", "position": [0, -4, 0],
    "components": [ { "type": "CircleCollider", "radius": 4 }, { "type": "PlanetRotate" } ] })";

// A static floor under the character; everything else the run needs, kept small.
std::string runScene(int extraJumpsValue, float health = 1.0f, const char* floor = kFlatFloor) {
    return R"({ "objects": [ )" + std::string(floor) + R"(,
  { "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.45, 0],
    "components": [
      { "type": "Body", "kind": "dynamic", "gravityScale": 3, "freezeX": true, "freezeRotation": true },
      { "type": "CircleCollider", "radius": 0.4 },
      { "type": "PlayerMovement", "JumpForce": 11, "checkRadius": 0.15, "extraJumpsValue": )" +
           std::to_string(extraJumpsValue) + R"(, "health": )" + std::to_string(health) + R"(,
        "whatIsGround": ["Ground"], "groundCheck": "#feet", "gameOverUI": "#over", "ui": "#hud",
        "jump": "@fx", "gameOverParticle": "@death" } ],
    "children": [ { "id": "feet", "name": "Feet", "position": [0, -0.45, 0] } ] },
  { "id": "over", "name": "GameOver", "active": false },
  { "id": "hud", "name": "Hud" },
  { "name": "Score", "components": [ { "type": "ScoreSystem" } ] } ] })";
}

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        content.write("scenes/scenes.json", R"({ "scenes": [ { "name": "SampleScene", "file": "run.json" } ],
                                                "layers": [ "Default", "Ground", "Player" ] })");
        content.write("scenes/run.json", R"({ "objects": [] })");
        content.write("scenes/templates/fx.json",
                      R"({ "name": "JumpFx", "components": [ { "type": "JumpDestroy" } ] })");
        content.write("scenes/templates/death.json", R"({ "name": "Death" })");
        game = std::make_unique<TestGame>(content.path());
    }
    void start(int extraJumps, float health = 1.0f, const char* floor = kFlatFloor) {
        ASSERT_TRUE(game->loadJson(runScene(extraJumps, health, floor))) << game->lastError();
        game->step(30);  // settle on the floor
        player = game->object("Player").get<PlayerMovement>();
        body = game->object("Player").get<platform::Body>();
        ASSERT_TRUE(player->isPlanet);
    }
    // Runs one frame whose input step feeds `feed`, as the window or a script would.
    void frameWith(std::function<void(platform::Input&)> feed) {
        run_test::frameWith(*game, std::move(feed));
    }
    void tap() {
        frameWith([](platform::Input& in) {
            in.pointerPress({540, 960});
            in.pointerRelease({540, 960});
        });
    }
    void pressKey(platform::Key k = platform::Key::Space) {
        frameWith([k](platform::Input& in) { in.pressKey(k); });
        frameWith([k](platform::Input& in) { in.releaseKey(k); });
    }
    int jumpsStored() const { return game->store->getInt("Jumps"); }
    int effects() const {
        int n = 0;
        for (const auto& r : game->scene().roots()) n += r->name == "JumpFx";
        return n;
    }

    TempDir content;
    std::unique_ptr<TestGame> game;
    PlayerMovement* player = nullptr;
    platform::Body* body = nullptr;
};

}  // namespace

TEST_F(PlayerTest, TwoExtraJumpsGiveTwoJumpsThenNothingUntilGroundIsTouched) {
    start(2);
    tap();
    EXPECT_NEAR(body->velocity().y, 11.0f, 0.5f);
    EXPECT_EQ(game->log.count("Can jump"), 1);
    game->step(5);
    tap();
    EXPECT_EQ(player->extraJumps, 0);
    game->step(5);
    tap();  // third press in the air: no new upward kick
    EXPECT_LT(body->velocity().y, 10.0f);
    EXPECT_EQ(game->log.count("Can jump"), 2);
    EXPECT_EQ(jumpsStored(), 2);
    game->step(120);  // lands: jumps come back
    tap();
    EXPECT_EQ(jumpsStored(), 3);
}

TEST_F(PlayerTest, AGroundJumpIsNotRefilledOnItsWayUp) {
    // After the jump the ground must not be found again: not by a frame without a physics step (every
    // sixth frame or so, steps being 0.02 s and frames 1/60 s), nor by the first steps up, even when
    // the jump comes the moment the character lands and it still sits deep in the floor.
    struct Case {
        const char* floor;
        int wait;   // frames on the ground before the jump
        bool drop;  // lands from a fall first
    };
    std::vector<Case> cases;
    for (const char* floor : {kFlatFloor, kPlanetFloor}) {
        for (int wait = 0; wait < 6; ++wait) cases.push_back({floor, wait, false});
        for (int wait = 0; wait < 3; ++wait) cases.push_back({floor, wait, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floor == kFlatFloor ? "flat floor" : "planet") +
                     (c.drop ? ", landing" : "") + ", jump after " + std::to_string(c.wait) + " frames");
        start(2, 1.0f, c.floor);
        if (c.drop) {
            body->setPosition({0.0f, game->object("Player").position().y + 2.5f});
            game->step(2);
            for (int i = 0; i < 120 && !player->isPlanet; ++i) game->step(1);
            ASSERT_TRUE(player->isPlanet);
        }
        game->step(c.wait);
        tap();
        EXPECT_EQ(player->extraJumps, 1);
        for (int frame = 0; frame < 6; ++frame) {
            game->step(1);
            EXPECT_EQ(player->extraJumps, 1) << "frame " << frame << " after the jump";
            EXPECT_FALSE(player->isPlanet) << "frame " << frame << " after the jump";
        }
    }
}

TEST_F(PlayerTest, OneExtraJumpMeansNoJumpInTheAir) {
    start(1);
    tap();
    game->step(5);
    tap();
    EXPECT_EQ(jumpsStored(), 1);
}

TEST_F(PlayerTest, WithNoExtraJumpsOnlyTheKeyJumpsAndOnlyOnTheGround) {
    start(0);
    tap();
    EXPECT_EQ(jumpsStored(), 0);
    pressKey();
    EXPECT_EQ(jumpsStored(), 1);  // the keyboard-only ground jump counts too
    EXPECT_EQ(game->log.count("Can jump"), 0);
    game->step(5);
    pressKey();  // in the air
    EXPECT_EQ(jumpsStored(), 1);
}

TEST_F(PlayerTest, APressBeforeGroundIsFoundDoesNothing) {
    ASSERT_TRUE(game->loadJson(runScene(2)));
    game->object("Player").setPosition({0.0f, 3.0f, 0.0f});  // in the air at the start
    tap();
    EXPECT_EQ(jumpsStored(), 0);
    EXPECT_EQ(game->object("Player").get<PlayerMovement>()->extraJumps, 0);
}

TEST_F(PlayerTest, AJumpIsStraightUpWhateverTheHorizontalSpeed) {
    ASSERT_TRUE(game->loadJson(runScene(2)));
    game->step(30);
    auto* b = game->object("Player").get<platform::Body>();
    b->setVelocity({4.0f, 0.0f});
    tap();
    EXPECT_FLOAT_EQ(b->velocity().x, 0.0f);
}

TEST_F(PlayerTest, JumpEffectsFollowTheSoundSettingButHeldSpaceAlwaysSpawnsOne) {
    start(2);
    tap();
    game->step(1);
    EXPECT_EQ(effects(), 0);  // "FxIndex" absent: effects off
    game->store->setInt("FxIndex", 1);
    game->step(120);
    tap();
    game->step(1);
    EXPECT_EQ(effects(), 1);
    game->step(70);  // an effect lives one second
    EXPECT_EQ(effects(), 0);

    game->store->setInt("FxIndex", 0);
    // Space held over three frames: one effect each frame (the first frame also jumps).
    for (int i = 0; i < 3; ++i) frameWith([](platform::Input& in) { in.pressKey(platform::Key::Space); });
    EXPECT_EQ(effects(), 3);
}

TEST_F(PlayerTest, HealthAtZeroEndsTheRunOnTheNextFrameTick) {
    start(2, 1.0f);
    player->health = 0.0f;
    const glm::vec3 at = game->object("Player").position();
    game->step(1);
    EXPECT_FALSE(game->object("Player").activeSelf());
    EXPECT_TRUE(game->object("GameOver").activeSelf());
    EXPECT_FALSE(game->object("Hud").activeSelf());
    auto* death = game->scene().find("Death");
    ASSERT_NE(death, nullptr);
    EXPECT_NEAR(death->position().z, at.z - 0.1f, 1e-5f);
    EXPECT_NEAR(death->position().y, at.y, 0.05f);
    // Hidden, it scores no more once the calls made before the end have arrived.
    game->step(30);
    const int score = ScoreSystem::Instance->scoreCounter;
    game->step(120);
    EXPECT_EQ(ScoreSystem::Instance->scoreCounter, score);
}

TEST_F(PlayerTest, AHitOfMinusHundredEndsARunWithTheDefaultHealth) {
    start(2);
    player->health -= 100.0f;
    game->step(1);
    EXPECT_FALSE(game->object("Player").activeSelf());
}

TEST(ScorePacingTest, APointComesOnEveryNinthCallAndNotWhilePaused) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
        { "name": "P", "components": [ { "type": "PlayerMovement" } ] },
        { "name": "S", "components": [ { "type": "ScoreSystem" } ] } ] })"))
        << game.lastError();
    game.step(1);
    auto* pm = game.object("P").get<PlayerMovement>();
    auto* score = ScoreSystem::Instance.get();
    const int before = score->scoreCounter;
    pm->timer = pm->timeToDelay;
    for (int call = 1; call <= 8; ++call) pm->ScoreRoutine();
    EXPECT_EQ(score->scoreCounter, before);
    pm->ScoreRoutine();  // the ninth
    EXPECT_EQ(score->scoreCounter, before + 1);

    // Due while the time scale is 0: nothing, and the timer stays due.
    for (int call = 1; call <= 8; ++call) pm->ScoreRoutine();
    game.engine->time().scale = 0.0f;
    pm->ScoreRoutine();
    pm->ScoreRoutine();
    EXPECT_EQ(score->scoreCounter, before + 1);
    EXPECT_LE(pm->timer, 0.0);
    game.engine->time().scale = 1.0f;
    pm->ScoreRoutine();
    EXPECT_EQ(score->scoreCounter, before + 2);
}

TEST(ScorePacingTest, ARunningCharacterScoresOnePointPerNineFrameTicks) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
        { "name": "P", "components": [ { "type": "PlayerMovement" } ] },
        { "name": "S", "components": [ { "type": "ScoreSystem" } ] } ] })"));
    game.step(900);
    // Calls arrive 0.1 s late, so the first few frames' calls are still pending.
    EXPECT_NEAR(ScoreSystem::Instance->scoreCounter, 900 / 9, 1);
}

TEST(JumpDestroyTest, PitchStaysWithinRangeAndTheEffectIsGoneAfterOneSecond) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [] })"));
    std::vector<platform::Ref<platform::SceneObject>> fx;
    for (int i = 0; i < 40; ++i) {
        auto& o = game.scene().create("Fx");
        o.add<platform::SoundSource>();
        o.add<JumpDestroy>();
        const float pitch = o.get<platform::SoundSource>()->getPitch();
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
        fx.emplace_back(&o);
    }
    game.step(59);
    EXPECT_TRUE(fx[0]);
    game.step(2);
    for (auto& f : fx) EXPECT_FALSE(f);
}

TEST_F(PlayerTest, TheJumpCountStopsAtTheLargest32BitValue) {
    // One more would be signed overflow: a crash under the sanitizers, a negative count in release.
    game->store->setInt("Jumps", std::numeric_limits<int32_t>::max());
    start(2);
    tap();
    EXPECT_EQ(game->log.count("Can jump"), 1);
    EXPECT_EQ(jumpsStored(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerMovement::jumps, std::numeric_limits<int32_t>::max());
}
