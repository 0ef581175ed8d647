// The achievements screen and its badge: completion at the threshold or past it, the percentage
// shown, taking a reward exactly once, the entry that counts the others.
#include "platform/store/Store.hpp"
#include "rewards/AchievmentManager.hpp"
#include "rewards/RewardsFixture.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"

using rewards_test::RewardsTest;

// Runs each case on an emptied store, so the result comes from that one counter. The rows show
// where the limits lie: 5000 completes entry 0 as well as 5001 does, 2500 gives entry 1 only 25%,
// and -40 jumps read as 0%. 999 jumps leave entry 19 at 99%, so an unfinished entry must not be
// rounded up to look complete.
TEST_F(RewardsTest, ACounterAtOrPastItsThresholdCompletesTheEntryAndThePercentStopsAt100) {
    struct Case {
        const char* key;
        int value;
        int entry;
        const char* shown;
        bool complete;
    } cases[] = {
        {keys::AllMoney, 5000, 0, "100%", true},   {keys::AllMoney, 5001, 0, "100%", true},
        {keys::AllMoney, 6000, 0, "100%", true},   {keys::AllMoney, 2500, 1, "25%", false},
        {keys::Jumps, 999, 19, "99%", false},      {keys::Jumps, 0, 19, "0%", false},
        {keys::Jumps, -40, 19, "0%", false},       {keys::MarsComplete, 2, 4, "100%", true},
        {keys::SaveScore, 2985, 23, "60%", false},  // 59.7 to the nearest
    };
    for (const auto& c : cases) {
        // Without this, flags written for the previous case, such as a reward still waiting, could
        // light the badge in this one.
        store().eraseAll();
        store().setInt(c.key, c.value);
        load(rewards_test::achievementsScene());
        game.step();
        const std::string n = std::to_string(c.entry);
        EXPECT_EQ(text("Progress" + n), c.complete ? "100%" : c.shown) << c.key << " " << c.value;
        EXPECT_EQ(shown("RewardButton" + n), c.complete) << c.key << " " << c.value;
        // The stored flag must agree with the button: 1 while a completed entry's reward waits to
        // be taken, 0 while the entry is incomplete.
        EXPECT_EQ(store().getInt(keys::MustTakeReward(c.entry)), c.complete ? 1 : 0)
            << c.key << " " << c.value;
        EXPECT_EQ(shown("Badge"), c.complete) << c.key << " " << c.value;
    }
}

// Taking a reward is two calls: TakeReward pays the crystals, then SetBool marks which entry was
// paid.
TEST_F(RewardsTest, ARewardIsTakenOnceAndNeverOfferedAgain) {
    // 6000 is past entry 0's threshold but short of entry 1's (2500 is 25% there), so exactly one
    // reward waits and the badge can go dark once it is taken.
    store().setInt(keys::AllMoney, 6000);
    load(rewards_test::achievementsScene());
    game.step();
    auto* manager = AchievmentManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    manager->TakeReward(5);
    manager->SetBool(0);
    EXPECT_EQ(CrystallText::Crystall, 5);
    EXPECT_EQ(store().getInt(keys::crystalls), 5);
    // Checked before the next step: the button and the taken mark change within the call, leaving
    // no frame in which the reward could be pressed again.
    EXPECT_FALSE(shown("RewardButton0"));
    EXPECT_TRUE(shown("Taken0"));
    game.step();
    EXPECT_EQ(store().getInt(keys::TakeAcheiveNo(0)), 1);
    EXPECT_EQ(store().getInt(keys::MustTakeReward(0)), 0);
    EXPECT_FALSE(shown("RewardButton0"));
    EXPECT_FALSE(shown("Badge"));  // nothing waits any more

    // The next visit, with the counter still past the threshold: the taken mark, no reward.
    load(rewards_test::achievementsScene());
    game.step(2);
    EXPECT_FALSE(shown("RewardButton0"));
    EXPECT_TRUE(shown("Taken0"));
    EXPECT_FALSE(shown("Progress0"));
    EXPECT_EQ(store().getInt(keys::MustTakeReward(0)), 0);

    CrystallText::Crystall = 2147483646;
    // The second load replaced the scene, so the manager is looked up again instead of using the
    // pointer from the first one.
    manager = AchievmentManager::Instance.get();
    manager->TakeReward(50);
    // 2147483646 + 50 does not fit in an int; the balance stops at the largest value instead of
    // wrapping to a negative one.
    EXPECT_EQ(CrystallText::Crystall, 2147483647);
}

// Entry 24 has no counter of its own here: its progress is the share of entries 0 to 23 that are
// complete.
TEST_F(RewardsTest, TheLastEntryCompletesWithAllTheOthersAndItsRewardCanBeTaken) {
    for (int i = 0; i < 24; ++i) {
        const auto& e = AchievementTable::entry(i);
        // Entries can share a counter, as 0 and 1 share the money total, so the larger threshold
        // is kept; a plain write could lower it and undo an earlier entry.
        store().setInt(e.key, std::max(store().getInt(e.key), e.threshold));
    }
    store().setInt(keys::Jumps, 4999);  // entry 20 is one jump short
    load(rewards_test::achievementsScene());
    game.step();
    // 23 of 24 is 95.8%, shown to the nearest as 96%.
    EXPECT_EQ(text("Progress24"), "96%");
    EXPECT_FALSE(shown("RewardButton24"));
    EXPECT_EQ(store().getInt(keys::CompletedRecords), 23);

    store().setInt(keys::Jumps, 5000);  // reached during a run, with the screen long gone
    load(rewards_test::achievementsScene());
    game.step();
    EXPECT_EQ(text("Progress24"), "100%");
    EXPECT_TRUE(shown("RewardButton24"));
    EXPECT_EQ(store().getInt(keys::MustTakeReward(24)), 1);
    // The 24 others plus the last entry itself, which counts as completed in the same step that
    // finds the others done.
    EXPECT_EQ(store().getInt(keys::CompletedRecords), 25);
    AchievmentManager::Instance->TakeYODA();
    AchievmentManager::Instance->SetBool(24);
    EXPECT_EQ(store().getInt(keys::LastSkin), 1);
}

// The scene has no manager, so the checker must compare the counters with the thresholds itself.
// It does so again on later frames, as the badge follows both changes below without a reload.
TEST_F(RewardsTest, TheBadgeJudgesTheCountersItselfWithoutTheScreen) {
    const std::string badgeOnly = R"({ "objects": [ { "id": "badge", "name": "Badge", "active": false },
        { "name": "Checker", "components": [ { "type": "AchievmentCheker", "attention": "#badge" } ] } ] })";
    load(badgeOnly);
    game.step();
    EXPECT_FALSE(shown("Badge"));
    store().setInt(keys::ReviveChecked, 3);  // entry 17, never seen on the achievements screen
    game.step();
    EXPECT_TRUE(shown("Badge"));
    // The counter still stands past its threshold; only the taken mark stops entry 17 from
    // waiting.
    store().setInt(keys::TakeAcheiveNo(17), 1);
    game.step();
    EXPECT_FALSE(shown("Badge"));
}
