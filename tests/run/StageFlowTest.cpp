// Piece changes, the progress bar, and the end of a stage.
#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "run/LevelController.hpp"
#include "run/ProgressBar.hpp"
#include "run/RunFixture.hpp"
#include "state/Keys.hpp"

using run_test::body;

namespace {

// These tests drive stage scenes through trigger areas and check what follows: map pieces
// requested, the progress bar stepped, and the stage completed. Each one builds its scene as JSON
// text, loads it, settles, and then teleports bodies across a 2 by 2 area at the origin. A map
// change fires when a body leaves its area, while the stage end fires when a body arrives. Results
// are read from live components, the log, the time scale and the store. The store and the time
// scale outlive a load, so loops that load several scenes must reset what they depend on.
class StageFlowTest : public run_test::RunTest {
protected:
    // Leaves the area at x = 0 from inside and comes back in, `times` times.
    void crossOut(std::string_view name, int times) {
        // The area covers x from -1 to 1, so 5 is well outside and 0 is inside again. Settling
        // after both moves keeps the exit and the re-entry apart; without the return, the next
        // pass would have nothing to leave.
        for (int i = 0; i < times; ++i) {
            moveTo(name, 5);
            settle();
            moveTo(name, 0);
            settle();
        }
    }
};

const char* kFlowObjects = R"(
  { "name": "map", "components": [ { "type": "StageManager", "emptyMap": "#empty" } ] },
  { "id": "empty", "name": "empty" },
  { "name": "bar", "components": [ { "type": "Slider", "minValue": 0, "maxValue": 20, "value": 0 },
                                   { "type": "ProgressBar" } ] },
  { "name": "change", "position": [0, 0],
    "components": [ { "type": "BoxCollider", "size": [2, 2], "isTrigger": true }, { "type": "ChangeMap" } ] })";

}  // namespace

TEST_F(StageFlowTest, LeavingAChangeAreaRequestsAPieceAndTheBarStopsAfterTenSteps) {
    load(std::string(R"({ "objects": [)") + kFlowObjects + "," + body("player", "Player", 0) + "] }");
    settle();
    auto& map = get<StageManager>("map");
    auto& slider = get<platform::Slider>("bar");
    // Steps are compared with this reading, so the test does not depend on how many pieces the
    // generator counts while the scene settles.
    const int firstStep = map.step;
    // The empty map must be showing here, or the later check that it is hidden would prove
    // nothing.
    ASSERT_TRUE(object("empty").activeSelf());

    crossOut("player", 1);
    EXPECT_EQ(map.step, firstStep + 1);
    EXPECT_FALSE(object("empty").activeSelf()) << "the clean-up before the request hides the empty map";
    EXPECT_FLOAT_EQ(slider.value, 1.0f);

    // One crossing before and nine now make ten, which takes the bar from 0 to its target of 10.
    // The slider's own maximum is 20, so it is the target that holds the bar there.
    crossOut("player", 9);
    EXPECT_FLOAT_EQ(slider.value, 10.0f);
    crossOut("player", 1);
    EXPECT_FLOAT_EQ(slider.value, 10.0f) << "the eleventh change leaves the bar at its target";
    // The generator has no such limit: all 1 + 9 + 1 = 11 exits request a piece, even the one the
    // bar ignores.
    EXPECT_EQ(map.step, firstStep + 11);
}

TEST_F(StageFlowTest, EveryBodyLeavingCountsNotOnlyTheCharacter) {
    // Both bodies start inside the area, at -0.5 and 0.5, and only one carries the Player tag.
    // They leave on opposite sides, and each exit must add one step to both the map and the bar.
    load(std::string(R"({ "objects": [)") + kFlowObjects + "," + body("a", "Player", -0.5f) + "," +
         body("b", "Untagged", 0.5f) + "] }");
    settle();
    auto& map = get<StageManager>("map");
    const int firstStep = map.step;
    moveTo("a", 5);
    settle();
    moveTo("b", -5);
    settle();
    EXPECT_EQ(map.step, firstStep + 2);
    EXPECT_FLOAT_EQ(get<platform::Slider>("bar").value, 2.0f);
}

TEST_F(StageFlowTest, ProgressTargetIsTakenOnStartAndMovedByIncrementProgress) {
    // Stepped and moved on by buttons, as scene data may bind them.
    load(R"({ "objects": [ { "id": "bar", "name": "bar", "components": [
      { "type": "Slider", "minValue": 0, "maxValue": 30, "value": 4 }, { "type": "ProgressBar" } ] },
      { "name": "step", "components": [ { "type": "Button",
          "onClick": [ { "target": "#bar/ProgressBar", "op": "SetValue", "arg": 1 } ] } ] },
      { "name": "more", "components": [ { "type": "Button",
          "onClick": [ { "target": "#bar/ProgressBar", "op": "IncrementProgress", "arg": 2.5 } ] } ] } ] })");
    // The target is taken on start, so one step has to run before it is read.
    game.step(1);
    auto& bar = get<ProgressBar>("bar");
    auto& slider = get<platform::Slider>("bar");
    const auto click = [&](std::string_view button) { get<platform::Button>(button).click(); };
    // The target lies ten above the slider's starting value: 4 + 10 = 14.
    EXPECT_FLOAT_EQ(bar.targetProgress, 14.0f);
    // SetValue moves the bar on by its argument instead of assigning it. Ten clicks go from 4 to
    // 14, and the last two change nothing.
    for (int i = 0; i < 12; ++i) click("step");
    EXPECT_FLOAT_EQ(slider.value, 14.0f);
    click("more");
    // The target is now 16.5. The bar goes 14, 15, 16, and since 16 is still below the target, on
    // to 17; the remaining two clicks do nothing.
    for (int i = 0; i < 5; ++i) click("step");
    EXPECT_FLOAT_EQ(slider.value, 17.0f) << "steps go on while below the target, so the last one passes it";
}

TEST_F(StageFlowTest, ChangeAreaWithoutAGeneratorStillAdvancesTheBar) {
    load(R"({ "objects": [
      { "name": "bar", "components": [ { "type": "Slider", "maxValue": 20 }, { "type": "ProgressBar" } ] },
      { "name": "change", "components": [ { "type": "BoxCollider", "size": [2, 2], "isTrigger": true },
                                          { "type": "ChangeMap" } ] },)" +
         body("player", "Player", 0) + "] }");
    settle();
    crossOut("player", 1);
    // The one exit logs the absent generator once, and the bar must still move afterwards, so the
    // absence may not cut the handler short.
    EXPECT_EQ(game.log.count("The GameManager is equal Null"), 1);
    EXPECT_FLOAT_EQ(get<platform::Slider>("bar").value, 1.0f);
}

TEST_F(StageFlowTest, LeavingAPortalRequestsAnEndlessPiece) {
    load(R"({ "objects": [
      { "name": "map", "components": [ { "type": "GameManager", "emptyMap": "#empty" } ] },
      { "id": "empty", "name": "empty" },
      { "name": "portal", "components": [ { "type": "BoxCollider", "size": [2, 2], "isTrigger": true },
                                          { "type": "PortalChanger" } ] },)" +
         body("player", "Player", 0) + "] }");
    settle();
    auto& map = get<GameManager>("map");
    const int firstStep = map.step;
    // Two crossings show that the portal keeps working after its first use.
    crossOut("player", 2);
    EXPECT_EQ(map.step, firstStep + 2);
    EXPECT_FALSE(object("empty").activeSelf());
}

namespace {

// Notes, when the stage-complete panel appears, what has been recorded so far.
struct PanelProbe : platform::Component {
    // Both fields start at values the test rejects, so a probe whose onShow never ran fails
    // instead of passing by accident.
    bool sawPlanetKey = true;
    int levelCompleteAtShow = -1;
    static void fields(platform::Fields<PanelProbe>&) {}
    // The store is read at the moment the panel appears, which is the only way to see the order of
    // the writes; after settling, both keys are present.
    void onShow() override {
        sawPlanetKey = store().hasKey(keys::ViolComplete);
        levelCompleteAtShow = store().getInt(keys::LevelComplete, -1);
    }
};

// The planet goes into Final's sceneIndex and is separate from the scene index given to load. The
// complete panel starts inactive so that showing it triggers the probe, and the rock starts at x =
// 5, outside the area. PanelProbe must be registered before this scene is loaded.
std::string finalScene(int planet, bool withLevelController = true) {
    return std::string(R"({ "objects": [
      { "name": "hud", "components": [ { "type": "UIManager", "complete": "#complete", "uiMenu": "#menu" } ] },
      { "id": "complete", "name": "complete", "active": false, "components": [ { "type": "PanelProbe" } ] },
      { "id": "menu", "name": "menu" },)") +
           (withLevelController ? R"({ "name": "level", "components": [ { "type": "LevelController" } ] },)"
                                : "") +
           R"({ "name": "final", "position": [0, 0],
        "components": [ { "type": "BoxCollider", "size": [2, 2], "isTrigger": true },
                        { "type": "Final", "sceneIndex": )" +
           std::to_string(planet) + " } ] }," + body("rock", "Untagged", 5) + "] }";
}

const char* kPlanetKeys[] = {keys::EarthComplete, keys::MarsComplete, keys::MoonComplete, keys::ViolComplete,
                             keys::DesertComplete};

}  // namespace

TEST_F(StageFlowTest, FinalShowsThePanelStopsTimeThenWritesThePlanetNumber) {
    game.registry.add<PanelProbe>("PanelProbe");
    // Planet 4 and scene 6 differ on purpose: the planet key must hold 4 and LevelComplete 6, so a
    // mix-up of the two would show.
    load(finalScene(4), 6);
    settle();
    moveTo("rock", 0);  // any body completes the stage
    settle();

    EXPECT_TRUE(object("complete").activeSelf());
    EXPECT_FALSE(object("menu").activeSelf());
    EXPECT_FLOAT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_EQ(game.store->getInt(keys::ViolComplete), 4);
    EXPECT_EQ(game.store->getInt(keys::LevelComplete), 6);
    // The string_view makes the comparison below look at characters; two plain char pointers would
    // be compared by address.
    for (std::string_view key : kPlanetKeys) {
        if (key != keys::ViolComplete) {
            EXPECT_FALSE(game.store->hasKey(key)) << key;
        }
    }

    auto& probe = get<PanelProbe>("complete");
    EXPECT_EQ(probe.levelCompleteAtShow, 6) << "the stage is recorded before the panel shows";
    EXPECT_FALSE(probe.sawPlanetKey) << "the planet key comes after the panel";
}

TEST_F(StageFlowTest, FinalOutsideThePlanetsCompletesTheStageButWritesNoPlanetKey) {
    game.registry.add<PanelProbe>("PanelProbe");
    // Values 0 and 6 lie just outside the five planets, and -1 covers a negative number.
    for (int planet : {0, 6, -1}) {
        SCOPED_TRACE(planet);
        // The previous pass left LevelComplete at 3 and time stopped. Without both resets, the
        // checks on them could pass on old results.
        game.store->eraseAll();
        game.engine->time().scale = 1.0f;
        load(finalScene(planet), 3);
        settle();
        moveTo("rock", 0);
        settle();
        EXPECT_TRUE(object("complete").activeSelf());
        EXPECT_FLOAT_EQ(game.engine->time().scale, 0.0f);
        EXPECT_EQ(game.store->getInt(keys::LevelComplete), 3);
        for (const char* key : kPlanetKeys) EXPECT_FALSE(game.store->hasKey(key)) << key;
    }
}

TEST_F(StageFlowTest, LevelCompleteNeverGoesDown) {
    struct Case {
        int stored;  // -1: absent
        int scene;
        int expected;
    };
    // The cases cover no record, a higher scene, a lower scene and an equal one. With 6 stored,
    // finishing scene 3 must leave 6.
    for (const Case c : {Case{-1, 3, 3}, Case{3, 5, 5}, Case{6, 3, 6}, Case{5, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", scene " << c.scene);
        game.store->eraseAll();
        if (c.stored >= 0) game.store->setInt(keys::LevelComplete, c.stored);
        load(R"({ "objects": [ { "name": "level", "components": [ { "type": "LevelController" } ] } ] })",
             c.scene);
        game.step(1);
        auto& level = get<LevelController>("level");
        EXPECT_EQ(level.sceneIndex, c.scene);
        // The controller reads the stored level on start, and an absent key reads as 0.
        EXPECT_EQ(level.levelComplete, c.stored < 0 ? 0 : c.stored);
        level.isEndGame();
        EXPECT_EQ(game.store->getInt(keys::LevelComplete), c.expected);
    }
}

TEST_F(StageFlowTest, StageCompleteWithoutALevelControllerStillShowsThePanel) {
    game.registry.add<PanelProbe>("PanelProbe");
    load(finalScene(1, /*withLevelController*/ false), 3);
    settle();
    moveTo("rock", 0);
    settle();
    EXPECT_TRUE(object("complete").activeSelf());
    EXPECT_FLOAT_EQ(game.engine->time().scale, 0.0f);
    // Recording the level is the controller's work, so without one the key stays absent, while the
    // panel, the stopped time and the planet key do not depend on it.
    EXPECT_FALSE(game.store->hasKey(keys::LevelComplete));
    EXPECT_EQ(game.store->getInt(keys::EarthComplete), 1);
}
