// The ad settings file, the house ad service with its card, and the mediation stand-in.
#include <gtest/gtest.h>

#include "platform/core/Time.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/AdSettings.hpp"
#include "platform/services/HouseAdService.hpp"
#include "platform/services/HouseMediation.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestGame.hpp"

using platform::AdSettings;

TEST(AdSettingsTest, TheShippedSettingsAreSoundAndAMalformedValueIsNamed) {
    std::string error;
    // Reads the file from the content directory fixed at build time, so the test covers the
    // settings the game is really delivered with.
    const auto shipped =
        AdSettings::load(std::filesystem::path(ORBIT_CONTENT_DIR) / "assets" / "ads.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_NE(shipped->crystalsUnitId, shipped->reviveUnitId);

    const std::string good = "orbit-hop-house-ads-account/1000000001";
    EXPECT_TRUE(AdSettings::validUnitId(good));
    // Each entry breaks one rule of the good id: nothing at all, a character missing at the front,
    // an eleventh digit, a letter among the digits, a wrong character in the account part, and no
    // slash.
    const std::vector<std::string> badIds = {"",
                                             good.substr(1),
                                             good + "1",
                                             "orbit-hop-house-ads-account/10000000x1",
                                             "orbit-hop-house-ads-accoun!/1000000001",
                                             "orbit-hop-house-ads-account-1000000001"};
    for (const auto& bad : badIds) EXPECT_FALSE(AdSettings::validUnitId(bad)) << bad;
    EXPECT_TRUE(AdSettings::validAppKey("orbithop1"));
    // A valid key has nine characters: "orbithop" has eight and "orbithop12" has ten, while
    // "orbit-hop" has the right length but contains a hyphen.
    for (const char* bad : {"", "orbithop", "orbithop12", "orbit-hop"})
        EXPECT_FALSE(AdSettings::validAppKey(bad)) << bad;

    testing_support::TempDir dir;
    // The other three values are valid, so the error has to pick out the one broken field and
    // quote what it holds.
    const auto file = dir.write("ads.json", R"({ "crystalsUnitId": ")" + good + R"(", "reviveUnitId": "oops",
        "doubleUnitId": ")" + good + R"(", "mediationAppKey": "orbithop1" })");
    EXPECT_FALSE(AdSettings::load(file, error));
    EXPECT_NE(error.find("\"reviveUnitId\" = \"oops\""), std::string::npos) << error;
    // A number where a text belongs has to come back as an error that names the key, not as an
    // exception.
    EXPECT_FALSE(AdSettings::load(dir.write("b.json", "{ \"crystalsUnitId\": 3 }"), error));
    EXPECT_NE(error.find("crystalsUnitId"), std::string::npos) << error;
    EXPECT_FALSE(AdSettings::load(dir.path() / "none.json", error));

    // What the file holds reaches the log with its control characters spelt out, never raw.
    EXPECT_FALSE(AdSettings::load(
        dir.write("c.json",
                  R"({ "crystalsUnitId": "\u001b[2J\u001b]0;owned\u0007\r\n[info] forged \u009b" })"),
        error));
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    log.error("Ads off: " + error);
    const std::string line = log.captured().at(0).text;
    for (const char raw : {'\x1b', '\x07', '\r', '\n'})
        EXPECT_EQ(line.find(raw), std::string::npos) << int(raw);
    // U+009B is the two bytes C2 9B in UTF-8, so a filter that looked just for bytes below 0x20
    // would let it through.
    EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos);
    EXPECT_NE(line.find("\\x1b[2J\\x1b]0;owned\\x07\\x0d\\x0a[info] forged \\u009b"), std::string::npos)
        << line;
}

namespace {
// The real content (the card template) and an empty scene to show it over.
struct HouseAds : ::testing::Test {
    // A constructor cannot use the ASSERT macros, because they return from the function; EXPECT
    // records the failure instead.
    HouseAds() {
        EXPECT_TRUE(game.loadJson(R"({ "objects": [ { "name": "Thing" } ] })")) << game.lastError();
        ads = std::make_unique<platform::HouseAdService>(*game.engine);
    }
    // The service was built on the game's engine, so it goes while the game is still alive.
    ~HouseAds() override { ads.reset(); }
    // Loads an ad and counts what it reports.
    std::shared_ptr<platform::RewardedAd> loadedAd() {
        auto ad = ads->createRewardedAd("orbit-hop-house-ads-account/1000000001");
        // The callbacks write to counters in the fixture, so they outlast the ad and can be
        // checked after it has closed.
        ad->onUserEarnedReward(
            [this](platform::RewardedAd&, const platform::RewardedAd::Reward&) { ++earned; });
        ad->onClosed([this] { ++closed; });
        ad->load({});
        EXPECT_FALSE(ad->isLoaded());
        // The cast cuts off a fraction of a frame and the extra step makes up for it: half a
        // second would give 30 + 1 steps.
        game.step(static_cast<int>(platform::HouseAdService::loadSeconds * 60) + 1);
        EXPECT_TRUE(ad->isLoaded());
        return ad;
    }
    // The card is added to the scene while an ad shows and removed afterwards, so finding its
    // close button is enough to tell.
    bool cardShown() const { return game.scene().find("AdCloseButton") != nullptr; }

    testing_support::TestGame game;
    std::unique_ptr<platform::HouseAdService> ads;
    int earned = 0, closed = 0;
};
}  // namespace

TEST_F(HouseAds, AWatchedCardPausesTheGameThenEarnsOnceAndGoes) {
    auto ad = loadedAd();
    game.engine->time().scale = 1.0f;
    ad->show();
    ASSERT_TRUE(cardShown());
    EXPECT_FALSE(ad->isLoaded());  // spent
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    // 298 steps stop just short of the card's five seconds, and the three after them pass the 300
    // mark. Together they pin the moment of the reward.
    game.step(5 * 60 - 2);
    EXPECT_EQ(earned, 0);
    game.step(3);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(cardShown());
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    ad->show();  // a spent ad shows no second card
    game.step(6 * 60);
    EXPECT_EQ(earned, 1);
}

TEST_F(HouseAds, ClosingEarlyEarnsNothingAndAPausedGameStaysPaused) {
    auto ad = loadedAd();
    // The card has to put back the scale it found. Setting it to 1 on closing would start a game
    // that was meant to stay stopped.
    game.engine->time().scale = 0.0f;  // the stage-complete panel had stopped time
    ad->show();
    game.step(60);
    ASSERT_TRUE(cardShown());
    game.scene().find("AdCloseButton")->get<platform::Button>()->click();
    // Longer than the card's full five seconds, so a timer still running after the early close
    // would have paid the reward by now.
    game.step(6 * 60);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(cardShown());
    EXPECT_EQ(game.engine->time().scale, 0.0f);
}

TEST_F(HouseAds, MediationVideosAreHouseAdsAndOnlyAWatchedOneCounts) {
    platform::HouseMediation mediation(*ads);
    EXPECT_FALSE(mediation.isRewardedVideoAvailable());
    std::vector<bool> results;
    // Nothing can be shown before initialize(), yet the caller still gets an answer: this call
    // supplies the first false in the list.
    mediation.showRewardedVideo([&results](bool watched) { results.push_back(watched); });
    mediation.initialize("orbithop1", {platform::MediationService::Format::RewardedVideo});
    game.step(30);
    ASSERT_TRUE(mediation.isRewardedVideoAvailable());
    mediation.showRewardedVideo([&results](bool watched) { results.push_back(watched); });
    game.step(5 * 60 + 2);
    // No second initialize() is needed; the next video is fetched by itself once the last one is
    // over.
    game.step(30);
    ASSERT_TRUE(mediation.isRewardedVideoAvailable());  // the next one has loaded
    mediation.showRewardedVideo([&results](bool watched) { results.push_back(watched); });
    ASSERT_TRUE(cardShown());
    game.scene().find("AdCloseButton")->get<platform::Button>()->click();
    // No step comes between the click and this check, so closing the card has to report the result
    // at once.
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
}
