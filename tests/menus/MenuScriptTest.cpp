// Scene navigation, pause by button and back key, and the first-run information.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "menus/InfoScript.hpp"
#include "menus/MenuScript.hpp"
#include "menus/MenusComponents.hpp"
#include "menus/Notice.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestGame.hpp"
#include "ui/UiFixture.hpp"

using testing_support::TestGame;

namespace {

// Builds small scenes from JSON strings, steps the engine frame by frame and reads back the scene
// index, time scale, store, log and object states. Two setups do this: TestGame loads this scene
// and the tests call the scripts' operations directly, while BackKeyTest builds its own engine on
// written scene files and sends Escape. The tests that use this scene step once after loading,
// before they call a script. Cover is inactive here and the info and tip are not, so a later
// change of either state comes from a script.
const char* kMenu = R"({ "objects": [
  { "id": "cover", "name": "Loading", "active": false },
  { "name": "Nav", "components": [ { "type": "MenuScript", "loadingScreen": "#cover" } ] },
  { "id": "info", "name": "Info" },
  { "id": "tip", "name": "Tip", "components": [ { "type": "Animator", "parameters": [ { "name": "TipOn" } ] } ] },
  { "name": "InfoCtl", "components": [ { "type": "InfoScript", "Info": "#info", "Tip": "#tip", "TipAnim": "#tip/Animator" } ] } ] })";

// Both the object and its component are used without a check, so a scene holding "Nav" with a
// MenuScript must be loaded first. The reference points into that scene and should not be kept
// across a scene load.
MenuScript& nav(TestGame& game) {
    return *game.object("Nav").get<MenuScript>();
}

}  // namespace

TEST(MenuScriptTest, StartResumesTimeAndThePauseOperationsSetIt) {
    TestGame game;
    // Time is stopped before the load, so the 1 expected after one step has to be set by the scene
    // itself.
    game.engine->time().scale = 0.0f;
    ASSERT_TRUE(game.loadJson(kMenu)) << game.lastError();
    game.step(1);
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    nav(game).PauseOn();
    EXPECT_EQ(game.engine->time().scale, 0.0f);
    EXPECT_TRUE(game.engine->time().paused);
    nav(game).PauseOff();
    EXPECT_EQ(game.engine->time().scale, 1.0f);
    EXPECT_FALSE(game.engine->time().paused);
}

namespace {

// Screens of buttons that tell the probe their name, with the back key's script; scene 0 is "Home".
class BackKeyTest : public uitest::UiFixture {
protected:
    // The scene list has a single entry, so index 0 is the only scene a back key can load here.
    // Its HomeMark object is what atHome() looks for.
    BackKeyTest() {
        registerMenusComponents(registry);
        dir.write("scenes/scenes.json", R"({ "scenes": [ { "name": "Home", "file": "home.json" } ] })");
        dir.write("scenes/home.json", R"({ "objects": [ { "name": "HomeMark" } ] })");
        engine =
            std::make_unique<platform::Engine>(platform::EngineConfig{dir.path()}, registry, *store, log);
        engine->addSystem(&ui);
        engine->setEventSource(&events);
    }
    // A button marked for the back key.
    static std::string backButton(const std::string& name, float y) {
        // The last "] }" closes the button's component list, so the insertion makes BackButton its
        // last component. If button() stopped ending that way, rfind would give npos and insert
        // would throw.
        std::string b = uitest::button(name, 0, y, 100, 100);
        return b.insert(b.rfind("] }"), R"(, { "type": "BackButton" })");
    }
    // A backScene of -1 means no scene to go back to. With scripts = 2 the scene gets two objects
    // named "Nav", each with its own MenuScript.
    bool loadScreen(const std::string& canvasChildren, int backScene = -1, int scripts = 1) {
        std::string objects = uitest::canvas("screen", 0, canvasChildren);
        for (int i = 0; i < scripts; ++i)
            objects += R"(, { "name": "Nav", "components": [ { "type": "MenuScript", "backScene": )" +
                       std::to_string(backScene) + " } ] }";
        return load(objects);
    }
    void back() { key(platform::Key::Escape); }
    bool atHome() { return engine->scene()->find("HomeMark") != nullptr; }
};

}  // namespace

TEST_F(BackKeyTest, TheTopMostBackButtonShownIsPressedThenTheBackScene) {
    // A panel over the screen: its close button is drawn on top, so it goes first.
    ASSERT_TRUE(loadScreen(
        backButton("toMenu", 0) + ", " + uitest::button("plain", 0, 200, 100, 100) + ", " +
            uitest::placed("panel", 0, 400, 500, 500, R"({ "type": "Image" })", backButton("closePanel", 0)),
        /*backScene=*/0))
        << engine->lastError();
    back();
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:closePanel"});
    obj("panel").setActive(false);  // what the close button would do
    back();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Say:closePanel", "Say:toMenu"}));
    EXPECT_EQ(engine->time().scale, 1.0f) << "the back key no longer just stops time";
    // A back button that cannot be pressed does not count; the back scene loads instead.
    comp<platform::Button>("toMenu").interactable = false;
    // Queued by hand instead of through back(), so that a check fits between the frame that reads
    // the key and the one that loads the scene.
    events.next.push_back([](platform::Input& in) { in.pressKey(platform::Key::Escape); });
    frame();
    EXPECT_EQ(calls().size(), 2u);
    frame();  // the load takes effect at the start of the next frame
    EXPECT_TRUE(atHome());
}

TEST_F(BackKeyTest, OnAScreenWithNoWayBackTheKeyDoesNothing) {
    ASSERT_TRUE(loadScreen(uitest::button("play", 0, 0, 100, 100)));
    back();
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(atHome());
    EXPECT_EQ(engine->time().scale, 1.0f);
}

TEST_F(BackKeyTest, TwoScriptsInAScenePressOnce) {
    // Both scripts can see the same Escape, so a second "Say:toMenu" would mean that each of them
    // pressed the button.
    ASSERT_TRUE(loadScreen(backButton("toMenu", 0), -1, /*scripts=*/2));
    back();
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:toMenu"});
}

TEST(MenuScriptTest, OperationsLoadTheirScenesByIndex) {
    // The first three operations have fixed indices and World passes its argument on. Each case
    // gets a new TestGame, because the load replaces the scene that holds the script.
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
    // The load runs in real time beside the frames, so stepping alone could use up all 300 tries
    // too early. The sleeps allow at least 1.5 seconds, and the loop ends as soon as scene 1 is
    // active.
    for (int i = 0; i < 300 && game.engine->activeSceneIndex() != 1; ++i) {
        game.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(game.engine->activeSceneIndex(), 1);
}

TEST(InfoScriptTest, TheInformationStaysUntilClosedOnce) {
    // 0 leaves the key unset, as on a first run. 2 is a stored value other than 1, and the
    // information must still show.
    for (int stored : {0, 2}) {
        TestGame game;
        if (stored) game.store->setInt("InfoID", stored);
        ASSERT_TRUE(game.loadJson(kMenu));
        game.step(1);
        EXPECT_TRUE(game.object("Info").activeSelf()) << stored;
        EXPECT_TRUE(game.object("Tip").activeSelf()) << stored;
        auto& info = *game.object("InfoCtl").get<InfoScript>();
        info.InfoClose();
        // The second close logs again, hence the count of 2, but the stored value stays 1.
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

namespace {

// A run's pause button over the world; the window's focus comes and goes.
class FocusPauseTest : public uitest::UiFixture {
protected:
    FocusPauseTest() {
        registerMenusComponents(registry);
        EXPECT_TRUE(load(
            uitest::canvas("screen", 0, uitest::button("pause", 0, 0, 100, 100)) +
            R"(, { "name": "Watch", "components": [ { "type": "FocusPause", "pauseButton": "#pause" } ] })"))
            << engine->lastError();
        frame();
    }
    void focus(bool on) {
        events.next.push_back([on](platform::Input& in) { on ? in.gainFocus() : in.loseFocus(); });
        frame();
    }
};

}  // namespace

TEST_F(FocusPauseTest, LosingFocusPressesThePauseButtonOnceAndComingBackLeavesThePause) {
    focus(false);
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:pause"});
    focus(false);  // minimised after losing focus: one event, one pause
    focus(true);
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(engine->time().scale, 1.0f) << "the probe stands in for PauseOn; nothing else touched time";
    // Already paused: nothing to press.
    engine->time().paused = true;
    focus(false);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(FocusPauseTest, WithNoPauseButtonToPressTimeHoldsUntilTheWindowIsBack) {
    // The revive offer: the run controls (and the pause button) are hidden, the ring counts.
    obj("pause").setActive(false);
    focus(false);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(engine->time().scale, 0.0f);
    frame(30);
    EXPECT_EQ(engine->time().scale, 0.0f);
    focus(true);
    EXPECT_EQ(engine->time().scale, 1.0f);

    // A panel that had stopped time already (a finished stage) keeps it stopped.
    engine->time().scale = 0.0f;
    focus(false);
    focus(true);
    EXPECT_EQ(engine->time().scale, 0.0f);
}

// A notice stays for its seconds of real time, also while game time stands still, and a second
// Show starts them afresh.
TEST(NoticeTest, ALineShowsForItsSecondsOfRealTime) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [ { "name": "Why", "active": false,
        "components": [ { "type": "Notice", "seconds": 1 } ] } ] })"))
        << game.lastError();
    game.step(1);
    game.engine->time().scale = 0.0f;
    auto& line = game.object("Why");
    line.get<Notice>()->Show();
    game.step(40);
    EXPECT_TRUE(line.activeSelf());
    line.get<Notice>()->Show();
    game.step(40);
    EXPECT_TRUE(line.activeSelf()) << "the second Show starts afresh";
    game.step(25);
    EXPECT_FALSE(line.activeSelf());
}
