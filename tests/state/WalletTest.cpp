// The wallet: balance displays keep memory and store in step, the run displays count the round,
// and the exchange screen trades crystals for coins.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/MoneyForGems.hpp"
#include "state/MoneyText.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

// Checks the wallet at three levels: the static balances in memory, the store, and the texts on
// screen. Tests set the statics directly, let frames run or click a button, then compare the
// levels. The order matters, because a display reads the store when it starts, refreshes its text
// each frame and writes to the store on physics ticks. The exchange and DoubleGold do not wait for
// that tick and store at once.
class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        // The balances outlive scenes; every test starts a fresh process as far as they go.
        testing_support::freshProcessCounters();
    }
    std::string text(std::string_view name) const { return game.object(name).get<platform::Text>()->text; }
    TestGame game;
};

// One balance display of either currency, for cases that hold for both.
struct Currency {
    const char* type;
    // Pointers to the static balances, so one loop can set and read either currency without naming
    // its class.
    int* balance;
    int* total;
    const char* balanceKey;
    const char* totalKey;
};
// Each row must keep type, balance, total and the two keys of the same currency together; a mix
// would compare one currency's memory with the other's store entry.
const Currency kCurrencies[] = {
    {"MoneyText", &MoneyText::Coin, &MoneyText::allMoneyCollected, keys::coins, keys::AllMoney},
    {"CrystallText", &CrystallText::Crystall, &CrystallText::allCrystallCollected, keys::crystalls,
     keys::AllCrystall},
};

// `scene` with a button named `name` whose click calls `op` of `target` ("#id/Type"), with `arg`
// when one is given, as scene data binds the wallet's operations.
std::string withButton(std::string scene, const std::string& name, const std::string& target,
                       const std::string& op, const std::string& arg = "") {
    // The last ']' closes the objects array, so the new object lands at its end. The text starts
    // with a comma, so the array must already hold an object. Calls can be nested, because the
    // last bracket is still that of the array afterwards. arg goes in as raw JSON: "8" becomes the
    // number 8, and a string would need its own quotes.
    scene.insert(scene.rfind(']'), R"(, { "name": ")" + name +
                                       R"(", "components": [ { "type": "Button", "onClick": [
        { "target": ")" + target + R"(", "op": ")" +
                                       op + "\"" + (arg.empty() ? "" : R"(, "arg": )" + arg) + " } ] } ] } ");
    return scene;
}

void click(const TestGame& game, std::string_view button) {
    // Calls the button component directly, with no screen position or covering object involved.
    game.object(button).get<platform::Button>()->click();
}

std::string displayScene(const char* type) {
    // The Text stands beside the display on the same object, which is where the tests read the
    // balance.
    return std::string(
               R"({ "objects": [ { "name": "Display", "components": [ { "type": "Text" }, { "type": ")") +
           type + R"(" } ] } ] })";
}

}  // namespace

TEST_F(WalletTest, DisplayKeepsTheBalanceInMemoryWhenTheKeyIsAbsentAndWritesItBack) {
    for (const Currency& c : kCurrencies) {
        SCOPED_TRACE(c.type);
        // Clears the keys the previous currency's round wrote, so that each round starts with them
        // absent.
        game.store->eraseAll();
        *c.balance = 120;
        *c.total = 55;
        ASSERT_TRUE(game.loadJson(displayScene(c.type))) << game.lastError();
        game.step(1);  // start and the first frame tick; no physics tick yet at 1/60 s
        EXPECT_EQ(*c.balance, 120);
        EXPECT_EQ(*c.total, 0) << "the total is a plain read: absent gives 0";
        EXPECT_EQ(text("Display"), "120");
        // The frame tick updates the text but not the store; the key appears only with the physics
        // tick of the next step.
        EXPECT_FALSE(game.store->hasKey(c.balanceKey));
        game.step(1);  // the first physics tick
        EXPECT_EQ(game.store->getInt(c.balanceKey, -1), 120);
        EXPECT_EQ(game.store->getInt(c.totalKey, -1), 0);
    }
}

TEST_F(WalletTest, DisplayTakesStoredValuesClampsANegativeSavedBalanceAndShowsOneInMemoryPlainly) {
    for (const Currency& c : kCurrencies) {
        SCOPED_TRACE(c.type);
        *c.balance = 999;
        // The store wins over memory when the key exists: the 999 set above must not survive the
        // load.
        game.store->setInt(c.balanceKey, -1000);
        game.store->setInt(c.totalKey, 1234567);
        ASSERT_TRUE(game.loadJson(displayScene(c.type))) << game.lastError();
        game.step(1);
        // A save edited or damaged elsewhere plays no debt.
        EXPECT_EQ(*c.balance, 0);
        // Exactly one message, so the clamp reports once and not on each frame.
        EXPECT_EQ(
            game.log.count(std::string("Saved \"") + c.balanceKey + "\" is -1000, below 0; counted as 0"), 1);
        EXPECT_EQ(*c.total, 1234567);
        EXPECT_EQ(text("Display"), "0");
        // A change made elsewhere shows on the next frame, as it is, and reaches the store on the next tick.
        *c.balance = -3;
        game.step(1);
        // The floor at 0 applies to a value read from the store, not to one changed in memory.
        EXPECT_EQ(text("Display"), "-3");
        *c.balance = 40;
        // Two frames, because a single one may pass without a physics tick and the store would
        // still hold the old value.
        game.step(2);
        EXPECT_EQ(text("Display"), "40");
        EXPECT_EQ(game.store->getInt(c.balanceKey), 40);
        EXPECT_EQ(game.store->getInt(c.totalKey), 1234567);
    }
}

TEST_F(WalletTest, ExchangeNeedsTheFullPriceAndStoresTheBalancesAtOnce) {
    struct Case {
        const char* op;
        int crystals, crystalsAfter, coinsAfter;
    };
    // The packs cost 10, 25 and 50 crystals: 51 leaves 1 and brings 10000 coins, while 49 changes
    // nothing. The gem packs add 20, 80 and 280 whatever the balance is, so -5 becomes 75.
    const Case cases[] = {
        {"buyMoney1", 10, 0, 1000}, {"buyMoney1", 9, 9, 0},      {"buyMoney2", 25, 0, 3000},
        {"buyMoney2", 24, 24, 0},   {"buyMoney3", 51, 1, 10000}, {"buyMoney3", 49, 49, 0},
        {"buyGems1", 0, 20, 0},     {"buyGems2", -5, 75, 0},     {"buyGems3", 1, 281, 0},
    };
    // The screen's buttons, each with the placeholder that scenes attach to clickable objects.
    std::string scene =
        R"({ "objects": [ { "id": "shop", "name": "Shop", "components": [ { "type": "MoneyForGems" } ] } ] })";
    // Each button is named after its operation, so a case's op is also the name to click.
    for (const char* op : {"buyMoney1", "buyMoney2", "buyMoney3", "buyGems1", "buyGems2", "buyGems3"})
        scene = withButton(scene, op, "#shop/MoneyForGems", op);
    // The inserted text is 23 characters long and pushes the button it was found at to at + 23.
    // Searching on from at + 40 skips that button; from at + 23 or less, the loop would find the
    // same one forever.
    for (size_t at = scene.find(R"({ "type": "Button")"); at != std::string::npos;
         at = scene.find(R"({ "type": "Button")", at + 40))
        scene.insert(at, R"({ "type": "OnClick" }, )");
    ASSERT_TRUE(game.loadJson(scene)) << game.lastError();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " with " + std::to_string(c.crystals));
        MoneyText::Coin = 0;
        CrystallText::Crystall = c.crystals;
        // An empty store for each case means that a key found after the click was written by that
        // click.
        game.store->eraseAll();
        click(game, c.op);
        EXPECT_EQ(CrystallText::Crystall, c.crystalsAfter);
        EXPECT_EQ(MoneyText::Coin, c.coinsAfter);
        // Stored with no display in the scene: a paid pack must not wait for one.
        const bool changed = c.crystalsAfter != c.crystals;
        // A refused exchange writes nothing. The default in the next check then stands in for the
        // absent key: with 9 crystals it returns 9, the expected balance.
        EXPECT_EQ(game.store->hasKey(keys::crystalls), changed);
        EXPECT_EQ(game.store->getInt(keys::crystalls, c.crystals), c.crystalsAfter);
        EXPECT_EQ(game.store->getInt(keys::coins), c.coinsAfter);
    }
}

TEST_F(WalletTest, ExchangeIsPersistedByTheNextPhysicsTickOfALiveDisplay) {
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
      { "name": "Shop", "components": [ { "type": "MoneyForGems" } ] },
      { "name": "Coins", "components": [ { "type": "Text" }, { "type": "MoneyText" } ] },
      { "name": "Gems", "components": [ { "type": "Text" }, { "type": "CrystallText" } ] } ] })"))
        << game.lastError();
    // Set before the first frame. The store has no key, so the display keeps the 12 instead of
    // replacing it.
    CrystallText::Crystall = 12;
    game.step(2);
    game.object("Shop").get<MoneyForGems>()->buyMoney1();
    // 12 - 10 leaves 2 crystals, and the displays must carry the new balances rather than write
    // back the ones they started with.
    game.step(2);
    EXPECT_EQ(game.store->getInt(keys::coins), 1000);
    EXPECT_EQ(game.store->getInt(keys::crystalls), 2);
    EXPECT_EQ(text("Coins"), "1000");
    EXPECT_EQ(text("Gems"), "2");
}

namespace {
// The texts start as words, so a text that the display never writes can be recognised. The crystal
// count starts at 3 to show that the scene's value is kept.
const char* kStageDisplay = R"({ "objects": [
  { "id": "hud", "name": "Hud", "components": [ { "type": "UIManager", "goldTexts": ["#g0", "#g1"],
      "crystallTexts": ["#c0", "#c1"], "crystallPerRound": 3 } ] },
  { "id": "g0", "name": "g0", "components": [ { "type": "Text", "text": "gold" } ] },
  { "id": "g1", "name": "g1", "components": [ { "type": "Text", "text": "gold" } ] },
  { "id": "c0", "name": "c0", "components": [ { "type": "Text", "text": "gems" } ] },
  { "id": "c1", "name": "c1", "components": [ { "type": "Text", "text": "gems" } ] } ] })";

// The same layout with the other component type, so any difference in the results comes from the
// component.
const char* kEndlessDisplay = R"({ "objects": [
  { "id": "hud", "name": "Hud", "components": [ { "type": "UIManagerInfifnity", "goldTexts": ["#g0", "#g1"],
      "crystallTexts": ["#c0", "#c1"], "crystallPerRound": 3 } ] },
  { "id": "g0", "name": "g0", "components": [ { "type": "Text", "text": "gold" } ] },
  { "id": "g1", "name": "g1", "components": [ { "type": "Text", "text": "gold" } ] },
  { "id": "c0", "name": "c0", "components": [ { "type": "Text", "text": "gems" } ] },
  { "id": "c1", "name": "c1", "components": [ { "type": "Text", "text": "gems" } ] } ] })";
}  // namespace

TEST_F(WalletTest, StageDisplayCountsTheRoundInBothTexts) {
    // One operation of each currency is bound through scene data with a number as its argument;
    // addGem is called directly.
    ASSERT_TRUE(game.loadJson(withButton(withButton(kStageDisplay, "Add8", "#hud/UIManager", "addGold", "8"),
                                         "Take5", "#hud/UIManager", "minusGem", "5")))
        << game.lastError();
    auto& hud = *game.object("Hud").get<UIManager>();
    hud.coinPerRound = 50;  // whatever it held, the round starts at 0
    game.step(1);
    EXPECT_EQ(hud.coinPerRound, 0);
    EXPECT_EQ(hud.crystallPerRound, 3) << "the crystal count keeps the scene's starting value";
    click(game, "Add8");
    // The crystal count goes 3 + 1 - 5 = -1. It has no floor at 0.
    hud.addGem(1);
    click(game, "Take5");
    game.step(1);
    for (const char* name : {"g0", "g1"}) EXPECT_EQ(text(name), "8") << name;
    for (const char* name : {"c0", "c1"}) EXPECT_EQ(text(name), "-1") << name;
}

TEST_F(WalletTest, EndlessDisplayNeverTouchesElementZero) {
    ASSERT_TRUE(game.loadJson(kEndlessDisplay)) << game.lastError();
    auto& hud = *game.object("Hud").get<UIManagerInfifnity>();
    game.step(1);
    // Only element 1 of each list is written: 12 for gold and 3 - 5 = -2 for crystals. Element 0
    // must still read as the scene gave it, even after several frames.
    hud.addGold(12);
    hud.minusGem(5);
    game.step(3);
    EXPECT_EQ(text("g1"), "12");
    EXPECT_EQ(text("c1"), "-2");
    EXPECT_EQ(text("g0"), "gold");
    EXPECT_EQ(text("c0"), "gems");
}

TEST_F(WalletTest, DoubleGoldPaysTheRoundAgainAndDoublesTheCount) {
    for (const char* scene : {kStageDisplay, kEndlessDisplay}) {
        game.store->eraseAll();
        // Comparing the pointers is enough, since the loop runs over these two constants
        // themselves.
        const char* type = scene == kStageDisplay ? "UIManager" : "UIManagerInfifnity";
        ASSERT_TRUE(game.loadJson(withButton(scene, "Double", std::string("#hud/") + type, "DoubleGold")))
            << game.lastError();
        game.step(1);
        MoneyText::Coin = 100;
        MoneyText::allMoneyCollected = 500;
        // The scene holds just one of the two components, so one pointer is null and the other
        // decides which addGold is called.
        auto* stage = game.object("Hud").get<UIManager>();
        auto* endless = game.object("Hud").get<UIManagerInfifnity>();
        SCOPED_TRACE(stage ? "stage" : "endless");
        auto doubleGold = [&] { click(game, "Double"); };
        stage ? stage->addGold(37) : endless->addGold(37);

        // The round's 37 is paid once more, 100 + 37 = 137, and the count becomes 74. There is no
        // balance display in the scene, so the stored 137 comes from the operation itself.
        doubleGold();
        game.step(1);
        EXPECT_EQ(MoneyText::Coin, 137);
        EXPECT_EQ(text("g1"), "74");
        EXPECT_EQ(game.store->getInt(keys::coins), 137);

        // The second call works on the doubled count: 137 + 74 = 211, and 74 becomes 148.
        doubleGold();
        game.step(1);
        EXPECT_EQ(MoneyText::Coin, 211);
        EXPECT_EQ(text("g1"), "148");
        EXPECT_EQ(game.store->getInt(keys::coins), 211);
        // The collected total is neither raised nor stored by doubling.
        EXPECT_EQ(MoneyText::allMoneyCollected, 500);
        EXPECT_FALSE(game.store->hasKey(keys::AllMoney));
    }
}

TEST_F(WalletTest, BalancesStopAtTheLimitInsteadOfWrappingNegative) {
    ASSERT_TRUE(game.loadJson(kStageDisplay)) << game.lastError();
    game.step(1);
    auto& hud = *game.object("Hud").get<UIManager>();
    // Both sums pass the int range: 2,000,000,000 + 1,500,000,000 for the balance and twice
    // 1,500,000,000 for the round. Each has to stop at the largest int.
    MoneyText::Coin = 2'000'000'000;
    hud.addGold(1'500'000'000);
    hud.DoubleGold();
    EXPECT_EQ(MoneyText::Coin, 2'147'483'647);
    EXPECT_EQ(hud.coinPerRound, 2'147'483'647);
}

// A price button is interactable exactly while its currency's balance covers the price.
TEST_F(WalletTest, APriceButtonIsInteractableWhileTheBalanceCoversItsPrice) {
    struct Case {
        const char* currency;
        int coins, crystals;
        bool interactable;
    };
    // Each refused row has plenty of the other currency, so a button that reads the wrong balance
    // would be caught. 1000 is exactly the price and must be enough.
    const Case cases[] = {
        {"coins", 1000, 0, true},    {"coins", 999, 5000, false},    {"coins", 1001, 0, true},
        {"crystals", 0, 1000, true}, {"crystals", 5000, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.currency << " " << c.coins << "/" << c.crystals);
        MoneyText::Coin = c.coins;
        CrystallText::Crystall = c.crystals;
        ASSERT_TRUE(game.loadJson(std::string(R"({ "objects": [ { "name": "Buy", "components": [
            { "type": "Button" }, { "type": "Affordable", "price": 1000, "currency": ")") +
                                  c.currency + R"(" } ] } ] })"))
            << game.lastError();
        game.step(1);
        auto& button = *game.object("Buy").get<platform::Button>();
        EXPECT_EQ(button.interactable, c.interactable);
        // Both balances now equal the price, so the two refused rows have to turn interactable and
        // the others have to stay so.
        MoneyText::Coin = CrystallText::Crystall = 1000;  // the balance grows: the next frame follows
        game.step(1);
        EXPECT_TRUE(button.interactable);
    }
}
