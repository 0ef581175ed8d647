// The timed gift, its countdown on the local clock, its notification and the notification switch.
#include "platform/services/LocalTime.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "rewards/NotificationButton.hpp"
#include "rewards/Reward.hpp"
#include "rewards/RewardsFixture.hpp"
#include "state/Keys.hpp"
#include "state/MoneyText.hpp"

using platform::LocalTime;
using rewards_test::RewardsTest;

namespace {
// The gift button (3 h wait) with its timer text, the notification sender and the switch.
const char* kGiftScene = R"({ "objects": [
    { "id": "push", "name": "Push", "components": [ { "type": "PushNotificationsComponent" } ] },
    { "id": "gift", "name": "GiftButton",
      "components": [ { "type": "Button", "onClick": [ { "target": "#gift/Reward", "op": "Click" } ] },
                      { "type": "Reward", "msToWait": 10800000, "push": "#push" } ],
      "children": [ { "name": "Timer", "components": [ { "type": "Text" } ] } ] },
    { "id": "mark", "name": "Mark", "active": false },
    { "id": "offMark", "name": "OffMark", "active": false },
    { "id": "switch", "name": "Switch", "components": [ { "type": "NotificationButton", "Push": "#push",
                                                           "GalkaNotif": "#mark", "offMark": "#offMark" } ] } ] })";
// One hour in clock ticks, the unit of the stored claim time and of a notification's fire time.
// The scene's wait of 10800000 ms is 3 of these.
constexpr uint64_t kHour = 3600 * LocalTime::ticksPerSecond;
}  // namespace

// Follows one claim through its effects: coins, the stored counters, the claim time, the
// notification, then the timer until the button unlocks. The clock moves only when the test
// advances it, so the texts can be compared exactly.
TEST_F(RewardsTest, TheGiftPaysOnceThenCountsDownToReady) {
    store().setInt(keys::NotifIndex, 1);
    load(kGiftScene);
    game.step();
    auto* button = object("GiftButton").get<platform::Button>();
    EXPECT_EQ(text("Timer"), "Ready!");  // a first start: no "lastOpen" yet
    ASSERT_TRUE(button->interactable);
    // A balance other than zero shows that the 1000 coins are added to it: 5 becomes 1005.
    MoneyText::Coin = 5;
    button->click();
    button->click();  // locked now: the second press pays nothing
    EXPECT_EQ(MoneyText::Coin, 1005);
    EXPECT_EQ(store().getInt(keys::coins), 1005);
    EXPECT_EQ(store().getInt(keys::CheckedReward), 1);
    // The claim time is stored as decimal text holding the clock's tick count; the wait is
    // measured from it, also after a restart.
    EXPECT_EQ(store().getString(keys::lastOpen), std::to_string(clock->ticks));
    ASSERT_EQ(notes->sent.size(), 1u);
    EXPECT_EQ(notes->sent[0].channel, "money");
    EXPECT_EQ(notes->sent[0].notification.title, "Gift!");
    EXPECT_EQ(notes->sent[0].notification.text, "The gift is ready, take it");
    // The notification fires when the wait ends, three hours after the claim.
    EXPECT_EQ(notes->sent[0].notification.fireTime, clock->ticks + 3 * kHour);

    game.step();
    EXPECT_EQ(text("Timer"), "3h 00m 00s ");
    // Advances 7200 - 540 - 9 = 6651 s. Of the 10800 s wait 4149 remain, which is 1 h 9 min 9 s,
    // so minutes and seconds below ten need their leading zero.
    clock->addSeconds(2 * 3600 - 9 * 60 - 9);
    game.step();
    EXPECT_EQ(text("Timer"), "1h 09m 09s ");
    // Uses up the remaining 4149 s. The elapsed time must exceed the wait, not merely equal it, so
    // one more millisecond is what unlocks the button.
    clock->addSeconds(3600 + 9 * 60 + 9);  // exactly the wait: not ready yet
    game.step();
    EXPECT_FALSE(button->interactable);
    clock->addSeconds(0.001);
    game.step();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(text("Timer"), "Ready!");
}

// Each load stands for a new start of the game, with only the stored claim time to go by. A claim
// one hour old leaves two of the three hours.
TEST_F(RewardsTest, TheWaitSurvivesARestartAndABrokenOrFutureClaimTimeMeansReady) {
    store().setString(keys::lastOpen, std::to_string(clock->ticks - kHour));
    load(kGiftScene);
    game.step();
    EXPECT_FALSE(object("GiftButton").get<platform::Button>()->interactable);
    EXPECT_EQ(text("Timer"), "2h 00m 00s ");

    // Text that is not a whole number, a negative time and a time one hour ahead of the clock must
    // not lock the gift; a future time taken at its word would make the wait longer than three
    // hours.
    for (const std::string& stored :
         {std::string("12ab"), std::string("-5"), std::string(""), std::to_string(clock->ticks + kHour)}) {
        store().setString(keys::lastOpen, stored);
        load(kGiftScene);
        game.step();
        EXPECT_TRUE(object("GiftButton").get<platform::Button>()->interactable) << stored;
        EXPECT_EQ(text("Timer"), "Ready!") << stored;
    }
    // 90000 s is 25 hours: hours are not carried over into days. The empty second argument leaves
    // the English units in place.
    EXPECT_EQ(Reward::countdownText(90000.0f, {}), "25h 00m 00s ");
}

// The countdown's units and the notification come from the game's text table, in the language the
// player chose; the countdown takes a change of language on its next frame.
TEST_F(RewardsTest, TheCountdownAndTheNotificationFollowTheLanguage) {
    store().setInt(keys::NotifIndex, 1);
    // Set before the load because the channel's name and description are registered during the
    // load or the first step, already in the chosen language.
    store().setString(keys::Language, "Ru");
    load(kGiftScene);
    game.step();
    ASSERT_EQ(notes->channels.size(), 1u);
    EXPECT_EQ(notes->channels[0].name, "Подарок!");
    EXPECT_EQ(notes->channels[0].description, "Подарок готов, заберите его!");
    object("GiftButton").get<platform::Button>()->click();
    ASSERT_EQ(notes->sent.size(), 1u);
    EXPECT_EQ(notes->sent[0].notification.title, "Подарок!");
    // The sent text has no exclamation mark while the channel's description has one: they are two
    // separate strings.
    EXPECT_EQ(notes->sent[0].notification.text, "Подарок готов, заберите его");
    game.step();
    EXPECT_EQ(text("Timer"), "3ч 00м 00с ");
    // No reload follows, so the timer has to look up the language again while it runs. One second
    // later it shows 2:59:59 with English units.
    store().setString(keys::Language, "Eng");
    clock->addSeconds(1);
    game.step();
    EXPECT_EQ(text("Timer"), "2h 59m 59s ");
}

// The switch is not stored at first, and a missing value counts as on. The test then presses it
// on, off, and starts again with a stored 0, counting the sent notifications at each stage.
TEST_F(RewardsTest, NotificationsFollowTheSwitchOnUntilSwitchedOff) {
    load(kGiftScene);
    game.step();
    // One switch whose state shows either way: the off side's mark while off, the on side's while on.
    auto marks = [&] { return std::string(shown("Mark") ? "on" : "") + (shown("OffMark") ? "off" : ""); };
    ASSERT_EQ(notes->channels.size(), 1u);
    EXPECT_EQ(notes->channels[0].id, "money");
    EXPECT_EQ(notes->channels[0].name, "Gift!");
    EXPECT_EQ(notes->channels[0].description, "The gift is ready, take it!");
    EXPECT_EQ(marks(), "on") << "a fresh install has them on";
    object("GiftButton").get<platform::Button>()->click();
    EXPECT_EQ(MoneyText::Coin, 1000);
    EXPECT_EQ(notes->sent.size(), 1u) << "a fresh install's claim schedules one";

    auto* sw = object("Switch").get<NotificationButton>();
    sw->OnNotif();
    sw->OnNotif();
    // One from the claim plus one for each OnNotif: switching on while the gift is waiting sends a
    // notification again, even if the switch was on already.
    EXPECT_EQ(notes->sent.size(), 3u);
    EXPECT_EQ(store().getInt(keys::NotifIndex), 1);
    EXPECT_EQ(marks(), "on");
    sw->OffNotif();
    EXPECT_EQ(store().getInt(keys::NotifIndex), 0);
    EXPECT_EQ(marks(), "off");
    // Switching off sends nothing, so the count stays at 3.
    EXPECT_EQ(notes->sent.size(), 3u);

    // A stored 0 keeps them off on later starts.
    store().eraseAll();
    // Erasing the store also dropped the claim time, so the gift is ready again and the click
    // below is a real claim; only this 0 keeps it from sending.
    store().setInt(keys::NotifIndex, 0);
    load(kGiftScene);
    game.step();
    EXPECT_EQ(marks(), "off");
    object("GiftButton").get<platform::Button>()->click();
    // The fake's list outlives the scene reload, so an unchanged 3 means this claim added nothing.
    EXPECT_EQ(notes->sent.size(), 3u);
}
