// What the scenes give a player beyond their rules: comets announced at the screen edge before
// they come in, the feedback of deaths, pickups and revives, and what a reward gave.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/anim/Animator.hpp"
#include "platform/audio/SoundSource.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/CometWarning.hpp"
#include "run/PlayerMovement.hpp"
#include "state/CrystallText.hpp"
#include "state/MoneyText.hpp"
#include "support/FakeClock.hpp"
#include "support/TestGame.hpp"

namespace {

struct SceneGame : testing_support::TestGame {
    platform::UiSystem ui;
    explicit SceneGame(glm::vec2 window) {
        ui.setWindowSize(window);
        engine->addSystem(&ui);
    }
    PlayerMovement& player() { return *object("Player").get<PlayerMovement>(); }
    // Spawned effects sit at the top of the scene.
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& o : scene().roots()) n += o->name == name;
        return n;
    }
};

}  // namespace

TEST(CometWarningTest, TheEntryPointIsWhereTheFlightFirstTouchesTheView) {
    const glm::vec2 down{-1.0f, -1.0f}, centre{0.0f, 2.9f}, half{5.0f, 8.9f};
    struct Case {
        glm::vec2 at;
        bool enters;
        glm::vec2 entry;
    } cases[] = {
        {{16.0f, 26.0f}, true, {1.8f, 11.8f}},  // through the top edge
        {{18.0f, 20.0f}, true, {5.0f, 7.0f}},   // through the right edge
        {{20.0f, 40.0f}, false, {}},            // passes above the top-left corner
        {{1.0f, 3.0f}, false, {}},              // already in view
        {{-8.0f, 5.0f}, false, {}},             // gone by on the left
    };
    for (const Case& c : cases) {
        glm::vec2 entry{0.0f};
        EXPECT_EQ(CometWarning::entryPoint(c.at, down, centre, half, entry), c.enters)
            << c.at.x << "," << c.at.y;
        if (c.enters) {
            EXPECT_NEAR(entry.x, c.entry.x, 1e-4f);
            EXPECT_NEAR(entry.y, c.entry.y, 1e-4f);
        }
    }
}

// At every restart the marker shows inside the screen, and stays until the comet is in view; the
// comet crosses the character's column a second or more later.
TEST(CometWarningTest, EveryFlightIsAnnouncedAtTheEdgeASecondAhead) {
    for (const glm::vec2 window : {glm::vec2(540, 960), glm::vec2(1280, 720), glm::vec2(2560, 1080),
                                   glm::vec2(300, 300), glm::vec2(400, 1200)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        SceneGame game(window);
        ASSERT_TRUE(game.loadScene(7)) << game.lastError();  // the desert: two comets
        game.step(1);
        game.player().health = 1e9f;
        int flights = 0;
        for (int i = 0; i < 2; ++i) {
            platform::SceneObject& comet = game.object("Comet" + std::to_string(i));
            platform::SceneObject& marker =
                *game.object("CometWarning" + std::to_string(i)).children().front();
            float lastX = comet.position().x;
            long long restartFrame = -1;
            for (int f = 0; f < 60 * 12; ++f) {
                game.step(1);
                const float x = comet.position().x;
                if (x > lastX + 1.0f) {
                    restartFrame = game.engine->time().frameCount;
                    ++flights;
                    ASSERT_TRUE(marker.activeSelf());
                    const glm::vec2 size = marker.get<platform::RectTransform>()->canvas()->size;
                    const glm::vec2 p = marker.get<platform::RectTransform>()->anchoredPosition;
                    // On the screen, and (a second comet's marker steps on along its way) never on
                    // the other one.
                    EXPECT_GE(p.x, 90.0f);
                    EXPECT_LE(p.x, size.x - 90.0f);
                    EXPECT_GE(p.y, 90.0f);
                    EXPECT_LE(p.y, size.y - 90.0f);
                    const auto& other =
                        *game.object("CometWarning" + std::to_string(1 - i)).children().front();
                    if (other.activeSelf()) {
                        const glm::vec2 q = other.get<platform::RectTransform>()->anchoredPosition;
                        EXPECT_TRUE(std::abs(p.x - q.x) >= 150.0f || std::abs(p.y - q.y) >= 150.0f)
                            << p.x << "," << p.y << " and " << q.x << "," << q.y;
                    }
                }
                if (restartFrame >= 0 && lastX > 0.0f && x <= 0.0f) {
                    EXPECT_GE(game.engine->time().frameCount - restartFrame, 60);
                    // In view by now, unless it passes above the screen.
                    const auto& camera = *game.object("Main Camera").get<platform::Camera>();
                    const float top =
                        camera.object().position().y +
                        camera.view(marker.get<platform::RectTransform>()->canvas()->size).halfExtent.y;
                    EXPECT_EQ(marker.activeSelf(), comet.position().y > top) << comet.position().y;
                    restartFrame = -1;
                }
                lastX = x;
            }
        }
        EXPECT_GE(flights, 4);
    }
}

// A dead character or a stopped game (a panel over the run) hears and sees no more warnings.
TEST(CometWarningTest, WarningsStopWhenTheRunStops) {
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "dead" : "stopped");
        SceneGame game({540, 960});
        ASSERT_TRUE(game.loadScene(7)) << game.lastError();
        game.step(1);
        game.player().health = 1e9f;
        auto markerShown = [&] {
            for (int i = 0; i < 2; ++i)
                if (game.object("CometWarning" + std::to_string(i)).children().front()->activeSelf())
                    return true;
            return false;
        };
        int shownFrames = 0;
        for (int f = 0; f < 60 * 8; ++f, game.step(1)) shownFrames += markerShown();
        ASSERT_GT(shownFrames, 0) << "warnings while the run goes on";
        if (dies)
            game.player().health = 0.0f;
        else
            game.engine->time().scale = 0.0f;
        game.step(2);
        for (int f = 0; f < 60 * 8; ++f, game.step(1)) ASSERT_FALSE(markerShown()) << "frame " << f;
    }
}

TEST(RunFeedbackTest, DeathShakesPickupsBurstAndARevivesFlashes) {
    SceneGame game({540, 960});
    game.store->setInt("crystalls", 10);
    ASSERT_TRUE(game.loadScene(3)) << game.lastError();
    game.step(120);
    auto& camera = *game.object("Main Camera").get<platform::Animator>();

    MoneyText::allMoneyCollected += 7;
    game.step(1);
    EXPECT_EQ(game.count("CoinBurst"), 1);
    CrystallText::allCrystallCollected += 1;
    game.step(1);
    EXPECT_EQ(game.count("CrystalBurst"), 1);
    game.step(30);
    EXPECT_EQ(game.count("CoinBurst") + game.count("CrystalBurst"), 0);  // gone again
    EXPECT_EQ(camera.currentState(), "Idle");

    game.player().health = 0.0f;
    game.step(2);
    EXPECT_EQ(camera.currentState(), "Shake");

    ASSERT_TRUE(game.ui.press(game.scene(), "ReviveButton"));
    game.step(2);
    EXPECT_TRUE(game.object("ReviveFlash").activeSelf());
    game.step(30);
    EXPECT_FALSE(game.object("ReviveFlash").activeSelf());
    testing_support::freshProcessCounters();
}

// Taking a reward says what it gave: the gift its 1000 coins with a sound, an achievement its crystals.
TEST(RewardFeedbackTest, TheGiftAndEachAchievementRewardShowWhatTheyGave) {
    SceneGame game({540, 960});
    game.store->setInt("InfoID", 1);
    game.engine->services().set<platform::Clock>(std::make_unique<testing_support::FakeClock>());
    ASSERT_TRUE(game.loadScene(0)) << game.lastError();
    game.step(2);
    auto* gift = game.object("GiftButton").get<platform::Button>();
    ASSERT_TRUE(gift->clickable()) << "a fresh player's gift is ready";
    gift->click();
    game.step(1);
    EXPECT_TRUE(game.object("GiftPopup").activeSelf());
    EXPECT_EQ(game.object("GiftAmount").get<platform::Text>()->text, "+1000");
    const auto* sound = game.object("GiftPopup").get<platform::SoundSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->playOnShow);

    // Achievement 1 ("Piggy Bank") pays 10 crystals: the pop-up that says +10 shows.
    game.object("AchievementsPanel").setActive(true);
    // Its button stays grey until the achievement is reached; what it is bound to is under test.
    for (const platform::Binding& b : game.object("RewardButton1").get<platform::Button>()->onClick) b.call();
    game.step(1);
    int shown = 0;
    for (platform::Text* t : game.scene().findAllCached<platform::Text>())
        if (t->object().name == "PopupAmount" && t->object().activeInHierarchy()) {
            ++shown;
            EXPECT_EQ(t->text, "+10");
        }
    EXPECT_EQ(shown, 1);
}

// Each achievement shows its icon, a bar filled as far as its percentage, and what it pays.
TEST(RewardFeedbackTest, AnAchievementsBarShowsItsPercentage) {
    SceneGame game({540, 960});
    game.store->setInt("InfoID", 1);
    game.store->setInt("AllMoney", 4000);  // 80 % of the first one's 5000
    ASSERT_TRUE(game.loadScene(0)) << game.lastError();
    game.object("AchievementsPanel").setActive(true);
    game.step(2);
    EXPECT_EQ(game.object("Progress").get<platform::Text>()->text, "80%");
    float fill = -1.0f;
    for (platform::Image* img : game.scene().findAllCached<platform::Image>())
        if (img->object().name == "ProgressFill" &&
            img->object().parent()->parent() == game.scene().find("ProgressShown"))
            fill = img->fillAmount;
    EXPECT_NEAR(fill, 0.8f, 1e-4f);
    EXPECT_EQ(game.object("RewardAmount").get<platform::Text>()->text, "+5");
}
