// Scene data reaches the run's components and the operations its buttons and events call.
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "run/RunFixture.hpp"
#include "state/CrystallText.hpp"

namespace {

// What scene data relies on for one operation. Types and operations are looked up by text, so a
// name changed in code alone fails here.
struct Op {
    const char* type;
    const char* name;
    int argKind;  // 0 none, 1 int, 2 float
};

}  // namespace

// A lookup returns null for an unknown name. The component list uses EXPECT so that one run
// reports each missing name; the operations use ASSERT because the result is dereferenced next.
TEST(RunFlowRegistryTest, EveryComponentIsKnownByItsNameWithItsOperations) {
    testing_support::TestGame game;
    for (const char* name : {"Damageable", "Comet", "Comet2", "Bird", "PlanetRotate", "Star", "InvokeStart",
                             "ChangeMap", "PortalChanger", "ProgressBar", "Final", "LevelController",
                             "CameraShake", "Coins", "Crystall", "Revive", "Cooldown"})
        EXPECT_NE(game.registry.find(name), nullptr) << name;

    for (const Op& op : {Op{"Revive", "RevivePlayer", 0}, Op{"Revive", "RevivePlayerFromAd", 0},
                         Op{"Cooldown", "Fill", 0}, Op{"CameraShake", "Shake", 0},
                         Op{"ProgressBar", "SetValue", 1}, Op{"ProgressBar", "IncrementProgress", 2}}) {
        const auto* type = game.registry.find(op.type);
        ASSERT_NE(type, nullptr) << op.type;
        const auto* info = type->op(op.name);
        ASSERT_NE(info, nullptr) << op.type << "." << op.name;
        EXPECT_EQ(info->argKind, op.argKind) << op.type << "." << op.name;
    }
}

// The scene has no map, panel or display, so the revive must work with only pm and player set.
// Health -99 is what a hit of 100 leaves of 1.
TEST(RunFlowRegistryTest, AButtonOnTheOfferRevivesTheCharacter) {
    run_test::Content content;
    testing_support::TestGame game{content.dir.path()};
    // Exactly the price, so the balance must end at 0. It is set by hand because this test does
    // without the RunTest fixture, which resets the counters.
    CrystallText::Crystall = 5;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
      { "id": "player", "name": "player", "active": false, "components": [ { "type": "PlayerMovement", "health": -99 } ] },
      { "id": "revive", "name": "revive", "components": [ { "type": "Revive", "pm": "#player", "player": "#player" } ] },
      { "name": "button", "components": [ { "type": "Button",
          "onClick": [ { "target": "#revive/Revive", "op": "RevivePlayer" } ] } ] } ] })"))
        << game.lastError();
    game.step(1);
    game.object("button").get<platform::Button>()->click();
    EXPECT_TRUE(game.object("player").activeSelf());
    EXPECT_EQ(CrystallText::Crystall, 0);
}
