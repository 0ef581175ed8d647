// Coins and crystals: what they pay, where it is counted, and that it is stored at once.
#include <set>

#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/Store.hpp"
#include "run/RunFixture.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"

using run_test::body;

namespace {

// Tests load a scene with one pickup, move a body onto it and look at what is left. The counters
// are static and the store belongs to the game, so neither is reset by loading another scene.
class PickupsTest : public run_test::RunTest {
protected:
    // A scene with the character away from a coin (or crystal) at x = 0, and the mode's run display.
    void loadPickup(const std::string& pickup, const char* display) {
        // The pickup's trigger sits at the origin, with the tagged player at 5 and the untagged
        // rock at -5, so nothing touches it until a test moves a body. The display's type name
        // goes straight into the hud object.
        load(std::string(R"({ "objects": [ { "name": "hud", "components": [ { "type": ")") + display +
             R"(" } ] }, { "name": "pickup", "position": [0, 0], "components": [
               { "type": "CircleCollider", "radius": 0.5, "isTrigger": true }, )" +
             pickup + " ] }," + body("player", "Player", 5) + "," + body("rock", "Untagged", -5) + "] }");
        settle();
    }
    // Moves the player onto the pickup and reports whether the pickup is gone from the scene. Each
    // call needs a fresh scene, as a collected pickup does not come back.
    bool collect() {
        moveTo("player", 0);
        settle();
        return game.scene().find("pickup") == nullptr;
    }

    // Looks for the object that the coin's moneyUp reference creates, by the name it has in the
    // scene.
    bool effectShown() const { return game.scene().find("MoneyUp") != nullptr; }
};

// The stage flag selects both the range of the payout and whether the sound setting governs the
// effect.
const char* kStageCoin = R"({ "type": "Coins", "stage": true, "moneyUp": "@moneyUp" })";
const char* kEndlessCoin = R"({ "type": "Coins", "stage": false, "moneyUp": "@moneyUp" })";

}  // namespace

// Plays 60 rounds per mode and gathers the amounts paid. The set must match exactly, so an amount
// outside the range fails and so does one that never turns up.
TEST_F(PickupsTest, CoinPaysSevenToNineInAStageAndTenToFourteenInTheEndlessRun) {
    struct Mode {
        const char* coin;
        const char* display;
        std::set<int> pays;
    };
    for (const Mode& m : {Mode{kStageCoin, "UIManager", {7, 8, 9}},
                          Mode{kEndlessCoin, "UIManagerInfifnity", {10, 11, 12, 13, 14}}}) {
        SCOPED_TRACE(m.display);
        std::set<int> seen;
        for (int round = 0; round < 60; ++round) {
            // A fixed seed per round makes the draws repeatable, so the test gives the same
            // amounts on every run.
            platform::Random::seed(static_cast<uint64_t>(round));
            // Different starting values for the balance and the lifetime total show that the
            // payout is added to both and that neither is copied from the other.
            MoneyText::Coin = 1000;
            MoneyText::allMoneyCollected = 50;
            loadPickup(m.coin, m.display);
            ASSERT_TRUE(collect());
            const int paid = MoneyText::Coin - 1000;
            seen.insert(paid);
            EXPECT_EQ(MoneyText::allMoneyCollected, 50 + paid);
            // A scene has just one of the two displays. The endless one is read only when the
            // stage one is null, so the stage display must be gone once an endless scene has
            // replaced it.
            auto* stage = UIManager::Instance.get();
            auto* endless = UIManagerInfifnity::Instance.get();
            EXPECT_EQ(stage ? stage->coinPerRound : endless->coinPerRound, paid);
        }
        EXPECT_EQ(seen, m.pays);
    }
}

// In a stage the effect needs a stored 1, and a missing setting counts as off. In the endless run
// it appears even with a stored 0.
TEST_F(PickupsTest, RisingEffectFollowsTheSoundSettingOnlyInAStage) {
    struct Case {
        const char* coin;
        int fx;  // -1: "FxIndex" absent
        bool effect;
    };
    for (const Case c : {Case{kStageCoin, -1, false}, Case{kStageCoin, 0, false}, Case{kStageCoin, 1, true},
                         Case{kEndlessCoin, -1, true}, Case{kEndlessCoin, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.coin << " FxIndex " << c.fx);
        // Removes the setting of the previous case; otherwise the -1 cases would not really test a
        // missing key.
        game.store->eraseAll();
        if (c.fx >= 0) game.store->setInt(keys::FxIndex, c.fx);
        // Comparing the pointers is enough here, because each case holds one of the two constants
        // themselves and not a copy of the text.
        loadPickup(c.coin, c.coin == kStageCoin ? "UIManager" : "UIManagerInfifnity");
        ASSERT_TRUE(collect());
        EXPECT_GT(MoneyText::Coin, 0) << "the coin pays either way";
        EXPECT_EQ(effectShown(), c.effect);
        if (c.effect) {
            // The effect appears where the coin lay, at the origin, not at the player's starting
            // place.
            EXPECT_EQ(game.scene().find("MoneyUp")->position(), glm::vec3(0.0f));
        }
    }
}

// The store must hold the new totals as soon as the pickup is gone. The live values start above
// zero, so the stored numbers have to be the totals and not just the last payout.
TEST_F(PickupsTest, PickupIsStoredAtOnceWithoutAnyDisplayTick) {
    MoneyText::Coin = 100;
    MoneyText::allMoneyCollected = 400;
    loadPickup(kStageCoin, "UIManager");
    ASSERT_TRUE(collect());
    EXPECT_EQ(game.store->getInt(keys::coins), MoneyText::Coin);
    EXPECT_EQ(game.store->getInt(keys::AllMoney), MoneyText::allMoneyCollected);

    CrystallText::Crystall = 4;
    CrystallText::allCrystallCollected = 9;
    loadPickup(R"({ "type": "Crystall" })", "UIManager");
    ASSERT_TRUE(collect());
    // 4 + 1 for the balance and 9 + 1 for the lifetime total: a crystal is worth one in both.
    EXPECT_EQ(game.store->getInt(keys::crystalls), 5);
    EXPECT_EQ(game.store->getInt(keys::AllCrystall), 10);
    EXPECT_EQ(UIManager::Instance->crystallPerRound, 1);
}

// The rock touches the pickup just as the player would but lacks the Player tag, so the pickup
// must stay.
TEST_F(PickupsTest, OnlyTheCharacterCollects) {
    for (const char* pickup : {kStageCoin, R"({ "type": "Crystall" })"}) {
        SCOPED_TRACE(pickup);
        loadPickup(pickup, "UIManager");
        moveTo("rock", 0);
        settle();
        EXPECT_NE(game.scene().find("pickup"), nullptr);
        EXPECT_EQ(MoneyText::Coin, 0);
        EXPECT_EQ(CrystallText::Crystall, 0);
        // Asks for the key and not the value: a stored 0 would look the same as no write at all.
        EXPECT_FALSE(game.store->hasKey(keys::coins));
        EXPECT_FALSE(game.store->hasKey(keys::crystalls));
        EXPECT_FALSE(effectShown());
    }
}

// The crystal has no stage flag, so the display present in the scene decides where the round's
// count goes.
TEST_F(PickupsTest, CrystalOfTheEndlessRunIsCountedOnTheEndlessDisplay) {
    loadPickup(R"({ "type": "Crystall" })", "UIManagerInfifnity");
    ASSERT_TRUE(collect());
    EXPECT_EQ(CrystallText::Crystall, 1);
    EXPECT_EQ(UIManagerInfifnity::Instance->crystallPerRound, 1);
}

// Neither display exists in these scenes, so a pickup has to cope with both instances being null
// and still pay into the totals.
TEST_F(PickupsTest, PickupInASceneWithoutADisplayStillPays) {
    for (const char* pickup : {kStageCoin, kEndlessCoin, R"({ "type": "Crystall" })"}) {
        SCOPED_TRACE(pickup);
        // Star only fills the hud object's place in the scene text; it is not a run display.
        loadPickup(pickup, "Star");
        ASSERT_TRUE(collect());
    }
    // The counters are not reset between the loads, so both coins add up: at least 7 from the
    // stage coin and 10 from the endless one.
    EXPECT_GE(MoneyText::Coin, 7 + 10);
    EXPECT_EQ(CrystallText::Crystall, 1);
}

TEST_F(PickupsTest, TwoCollidersOfTheCharacterTouchingAtOncePayOnce) {
    // The character's second collider on a child: both enter in the same physics step.
    load(R"({ "objects": [ { "name": "hud", "components": [ { "type": "UIManager" } ] },
      { "name": "pickup", "position": [0, 0], "components": [
          { "type": "CircleCollider", "radius": 0.5, "isTrigger": true }, { "type": "Crystall" } ] },
      { "id": "player", "name": "player", "tag": "Player", "position": [5, 0],
        "components": [ { "type": "Body", "kind": "dynamic", "gravityScale": 0 },
                        { "type": "CircleCollider", "radius": 0.4 } ],
        "children": [ { "name": "feet", "tag": "Player", "position": [0, -0.2],
                        "components": [ { "type": "CircleCollider", "radius": 0.3 } ] } ] } ] })");
    settle();
    // At x = 0 both circles overlap the pickup, so it gets two enter calls in one step. The object
    // still being there for the second call must not make it pay again.
    ASSERT_TRUE(collect());
    EXPECT_EQ(CrystallText::Crystall, 1);
    EXPECT_EQ(UIManager::Instance->crystallPerRound, 1);
}
