// Scene navigation, pause by button and back key, and the first-run information.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "menus/InfoScript.hpp"
#include "menus/MenuScript.hpp"
#include "platform/store/Store.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

const char* kMenu = R"({ "objects": [
  { "id": "cover", "name": "Loading", "active": false },
  { "name": "Nav", "components": [ { "type": "MenuScript", "loadingScreen": "#cover" } ] },
  { "id": "info", "name": "Info" },
  { "id": "tip", "name": "Tip", "components": [ { "type": "Animator", "parameters": [ { "name": "TipOn" } ] } ] },
  { "name": "InfoCtl", "components": [ { "type": "InfoScript", "Info": "#info", "Tip": "#tip", "TipAnim": "#tip/Animator" } ] } ] })";

void frameWith(TestGame& game, std::function<void(platform::Input&)> feed) {
    struct Feed : platform::EventSource {
        std::function<void(platform::Input&)> fn;
        void poll(platform::Engine&, platform::Input& in) override { fn(in); }
    } source;
    source.fn = std::move(feed);
    game.engine->setEventSource(&source);
    game.step(1);
    game.engine->setEventSource(nullptr);
}

MenuScript& nav(TestGame& game) { return *game.object("Nav").get<MenuScript>(); }

}  // namespace

TEST(MenuScriptTest, StartResumesTimeAndTheBackKeyPausesEvenWhilePaused) {
    TestGame game;
    game.engine->time().scale = 0.0f;
    ASSERT_TRUE(game.loadJson(kMenu)) << game.lastError();
    game.step(1);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    frameWith(game, [](platform::Input& in) { in.pressKey(platform::Key::Escape); });
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    frameWith(game, [](platform::Input& in) { in.releaseKey(platform::Key::Escape); });
    frameWith(game, [](platform::Input& in) { in.pressKey(platform::Key::Escape); });
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    nav(game).PauseOff();
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    nav(game).PauseOn();
    EXPECT_EQ(game.engine->time().scale, 0.0f);
}

TEST(MenuScriptTest, OperationsLoadTheirScenesByIndex) {
    const std::pair<std::function<void(MenuScript&)>, int> cases[] = {
        {[](MenuScript& m) { m.Menu(); }, 0},
        {[](MenuScript& m) { m.Stages(); }, 1},
        {[](MenuScript& m) { m.OnFadeComplete(); }, 2},
        {[](MenuScript& m) { m.World(5); }, 5},
    };
    for (const auto& [call, index] : cases) {
        TestGame game;
        ASSERT_TRUE(game.loadJson(kMenu));
        game.step(1);
        call(nav(game));
        game.step(1);
        EXPECT_EQ(game.engine->activeSceneIndex(), index);
    }
}

TEST(MenuScriptTest, TheLoadingSequenceLoadsAsynchronouslyAndFadeShowsTheCover) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(kMenu));
    game.step(1);
    nav(game).FadeToLevel();
    EXPECT_TRUE(game.object("Loading").activeSelf());
    nav(game).MenuS();
    for (int i = 0; i < 300 && game.engine->activeSceneIndex() != 1; ++i) {
        game.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(game.engine->activeSceneIndex(), 1);
}

TEST(InfoScriptTest, TheInformationStaysUntilClosedOnce) {
    for (int stored : {0, 2}) {
        TestGame game;
        if (stored) game.store->setInt("InfoID", stored);
        ASSERT_TRUE(game.loadJson(kMenu));
        game.step(1);
        EXPECT_TRUE(game.object("Info").activeSelf()) << stored;
        EXPECT_TRUE(game.object("Tip").activeSelf()) << stored;
        auto& info = *game.object("InfoCtl").get<InfoScript>();
        info.InfoClose();
        info.InfoClose();
        EXPECT_EQ(game.store->getInt("InfoID"), 1);
        EXPECT_EQ(game.log.count("INFO =1"), 2);
        EXPECT_FALSE(game.object("Tip").activeSelf());
        EXPECT_TRUE(game.object("Info").activeSelf());  // the panel's own button closes it
    }
    TestGame game;
    game.store->setInt("InfoID", 1);
    ASSERT_TRUE(game.loadJson(kMenu));
    game.step(1);
    EXPECT_FALSE(game.object("Info").activeSelf());
    EXPECT_FALSE(game.object("Tip").activeSelf());
}
