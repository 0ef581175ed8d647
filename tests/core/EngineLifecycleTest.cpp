// Engine semantics every game component stands on: callback order, visibility, delayed calls,
// routines, removal, scene loads and the time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

// Steps a small engine frame by frame and checks when it calls components, how its kept lists
// follow changes, when delayed calls and routines run, and how scenes replace each other. Probe
// writes its callbacks into this shared list and counts its ticks. The fixture empties the list
// and registers Probe before each test, which then loads a scene, changes it, steps some frames
// and compares the list or the counts. Objects can be looked up only after a load, and references
// to them hold only until that object or its scene goes. The last test checks the random numbers
// and needs no engine.
std::vector<std::string> events;

// Only the first frame tick and the first physics tick are logged, so an expected event list stays
// the same length however many frames a test steps. The counters carry the rest.
struct Probe : platform::Component {
    std::string label = "p";
    int frames = 0, physics = 0, calls = 0;
    // One slot shared by all probes, set by whichever was created last. Probe never clears it, so
    // a test that finds it empty after a removal has seen the slot notice that by itself.
    static platform::InstanceSlot<Probe> Instance;
    static void fields(platform::Fields<Probe>& f) { f("label", &Probe::label); }
    // The label is already filled from the scene data here: the tests expect "a:create", not
    // "p:create".
    void onCreate() override {
        Instance.set(this);
        events.push_back(label + ":create");
    }
    void onShow() override { events.push_back(label + ":show"); }
    void onHide() override { events.push_back(label + ":hide"); }
    void onStart() override { events.push_back(label + ":start"); }
    void frameTick() override {
        if (frames++ == 0) events.push_back(label + ":frame");
    }
    void physicsTick() override {
        if (physics++ == 0) events.push_back(label + ":physics");
    }
    void lateTick() override { ++late; }
    void onRemove() override { events.push_back(label + ":remove"); }
    void Call() { ++calls; }
    int late = 0;
    // Counts before it waits, so the counter already reads 1 when the first wait begins. The loop
    // has no end of its own; the engine has to drop the routine. The counter is a raw pointer to a
    // test's local, so no frame may be stepped once that local is gone.
    platform::Routine Counting(int* counter, double seconds) {
        for (;;) {
            ++*counter;
            co_await platform::waitSeconds(seconds);
        }
    }
    platform::Routine EveryFrame(int* counter) {
        for (;;) {
            ++*counter;
            co_await platform::nextFrame();
        }
    }
};
platform::InstanceSlot<Probe> Probe::Instance;

// A new fixture, and with it a new engine, is made for each test, but the event list is global and
// would carry over, hence the clearing. Probe must be registered before the first load, since
// scene data names it by its type.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        events.clear();
        game.registry.add<Probe>("Probe");
    }
    // Dereferences what it finds without a check, so the object must exist and carry a Probe.
    // Hidden objects are found too, as the tests do with B.
    Probe& probe(std::string_view name) { return *game.object(name).get<Probe>(); }
    TestGame game;
};

// A starts shown and B hidden, so one load gives both a component that runs and one that still
// waits for its creation.
const char* kTwoObjects = R"({ "objects": [
  { "name": "A", "components": [ { "type": "Probe", "label": "a" } ] },
  { "name": "B", "active": false, "components": [ { "type": "Probe", "label": "b" } ] } ] })";

}  // namespace

TEST_F(EngineTest, StartComesBeforeTheFirstTickAndHiddenObjectsWait) {
    ASSERT_TRUE(game.loadJson(kTwoObjects)) << game.lastError();
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:show"}));
    game.step(2);  // the first 1/60 s frame is shorter than one 0.02 s physics step
    // The first frame gives a:start and a:frame. After the second, about 0.033 s have passed,
    // enough for one 0.02 s step, so a:physics comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:show", "a:start", "a:frame", "a:physics"}));
    EXPECT_EQ(probe("B").frames, 0);

    // A hidden object is created, shown and started only once it is first shown.
    events.clear();
    // Creation and showing happen inside this call, before any frame is stepped; only the start
    // waits for the next frame.
    game.object("B").setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"b:create", "b:show"}));
    game.step(1);
    EXPECT_EQ(events[2], "b:start");
    EXPECT_GT(probe("B").frames, 0);
}

TEST_F(EngineTest, AnObjectHiddenBeforeItsStartStartsOnceWhenShownAgain) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    // Shown and hidden again within a frame, as the map generators make their pieces.
    game.object("B").setActive(true);
    // Hidden before a frame could run, so the start is still owed and must not be paid while the
    // object stays hidden.
    game.object("B").setActive(false);
    game.step(5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "b:start"), 0);
    game.object("B").setActive(true);
    // Two showings before one frame: were each to queue its own start, the count below would be 2.
    game.object("B").setActive(false);
    game.object("B").setActive(true);
    game.step(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "b:start"), 1);
    EXPECT_GT(probe("B").frames, 0);
}

TEST_F(EngineTest, RememberedListsFollowObjectsAndComponentsComingAndGoing) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    platform::Scene& scene = game.scene();
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 2u);  // hidden ones too, as findAll
    platform::SceneObject& c = scene.create("C");
    // A bare object adds nothing to the list; the component added next does.
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 2u);
    c.add<Probe>();
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 3u);
    c.createChild("D").add<Probe>();
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 4u);
    // Removal waits for the end of the frame, so a step is needed before the count can drop from 4
    // to 3.
    game.object("A").remove();
    game.step(1);
    EXPECT_EQ(scene.findAllCached<Probe>(), scene.findAll<Probe>());
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 3u);
    // A new scene never sees the old one's list.
    ASSERT_TRUE(
        game.loadJson(R"({ "objects": [ { "name": "E", "components": [ { "type": "Probe" } ] } ] })"));
    EXPECT_EQ(game.scene().findAllCached<Probe>().size(), 1u);
}

// Spawns, removals, new components, hiding and moves, each followed by the list a full walk finds.
TEST_F(EngineTest, KeptListsStayInSceneOrderThroughEveryChange) {
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
      { "name": "A", "components": [ { "type": "Probe" } ],
        "children": [ { "name": "A1", "components": [ { "type": "Probe" } ] } ] },
      { "name": "B", "active": false, "components": [ { "type": "Probe" }, { "type": "Probe" } ] },
      { "name": "C", "components": [ { "type": "Probe" } ] } ] })"));
    platform::Scene& scene = game.scene();
    // Compares the pointers one by one, so a right set in a wrong order fails as well. The full
    // walk serves as the reference.
    auto same = [&](const char* what) {
        EXPECT_EQ(scene.findAllCached<Probe>(), scene.findAll<Probe>()) << what;
    };
    same("loaded");
    scene.create("D").add<Probe>();
    same("a new root");
    // In scene order A2 stands under A and before B, so a list that only appended new components
    // would be wrong here.
    scene.create("A2", &game.object("A")).add<Probe>();
    same("a child in the middle");
    game.object("A1").add<Probe>();
    same("a component on an object in the middle");
    game.object("B").setActive(true);
    game.object("C").setActive(false);
    same("shown and hidden");
    game.object("C").setParent(&game.object("A1"));
    same("moved under another");
    // C was moved under A1 and goes with it. Until the frame ends both lists must still agree,
    // whatever has been asked.
    game.object("A1").remove();
    game.object("D").remove();
    same("removal asked, not done");
    game.step(1);
    same("removed with children");
    // Five were loaded and D, A2 and a second one on A1 made eight. A1 takes its own two and C's
    // with it, D takes one, which leaves A, A2 and the two on B.
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 4u);
}

// The walks pass by objects where nothing ticks, once they have seen it; anything added or shown
// there is ticked from the next frame on, as without the shortcut.
TEST_F(EngineTest, ObjectsWhereNothingTicksAreTickedAgainOnceSomethingIsAddedOrShown) {
    // Overrides no tick, so an object that holds only this gives the walks nothing to call.
    struct Still : platform::Component {};
    struct Case {
        const char* what;
        // Makes the change and returns the Probe that must tick afterwards.
        std::function<Probe&()> change;
    };
    const Case cases[] = {
        {"a component added", [&]() -> Probe& { return game.object("R").add<Probe>(); }},
        {"an object added", [&]() -> Probe& { return game.object("R").createChild("S").add<Probe>(); }},
        {"a hidden child shown",
         [&]() -> Probe& {
             game.object("H").setActive(true);
             return probe("H");
         }},
        {"added while hidden, then shown",
         [&]() -> Probe& {
             // The frames stepped while Q is hidden, before and after the adding, give the walks
             // the chance to pass this branch by. Showing Q must undo that for a Probe two levels
             // down.
             game.object("Q").setActive(false);
             game.step(2);
             Probe& p = game.object("R").add<Probe>();
             game.step(2);
             EXPECT_EQ(p.frames + p.physics + p.late, 0);
             game.object("Q").setActive(true);
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty scene, so what the walks learned in the one before cannot
        // help or hinder it.
        ASSERT_TRUE(game.loadJson(R"({ "objects": [] })"));
        platform::SceneObject& q = game.scene().create("Q");
        q.add<Still>();
        q.createChild("R").add<Still>();
        platform::SceneObject& hidden = q.createChild("H");
        // Hidden before any frame is stepped, so this Probe has no ticks yet when a case shows it.
        hidden.setActive(false);
        hidden.add<Probe>();
        game.step(10);  // long enough for every walk to learn that nothing here ticks
        Probe& p = c.change();
        // Three frames make 0.05 s, more than two physics steps, so at least one is due whatever
        // time was left over.
        game.step(3);
        EXPECT_GT(p.frames, 0);
        EXPECT_GT(p.physics, 0);
        EXPECT_GT(p.late, 0);
    }
}

// A kept list's version moves with every change that can change the list, and with none other, so
// what is found from the list may be kept while it holds.
TEST_F(EngineTest, AKeptListsVersionMovesOnlyWithTheList) {
    struct Other : platform::Component {};
    ASSERT_TRUE(game.loadJson(R"({ "objects": [
      { "name": "A", "components": [ { "type": "Probe" } ], "children": [ { "name": "A1" } ] },
      { "name": "B", "components": [ { "type": "Probe" } ] } ] })"));
    platform::Scene& scene = game.scene();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The cases share one scene and build on each other, so their order matters: Bare is made,
    // moved and removed by three of them, and B goes under A1 before A1 is removed. Moving an
    // object counts as a change even when it holds no Probe, while removing such an object does
    // not.
    const Case cases[] = {
        {"a frame", [&] { game.step(1); }, false},
        {"an object with none", [&] { scene.create("Bare"); }, false},
        {"a component of another type", [&] { game.object("B").add<Other>(); }, false},
        {"hidden and shown",
         [&] {
             game.object("B").setActive(false);
             game.object("B").setActive(true);
         },
         false},
        {"one added", [&] { game.object("A1").add<Probe>(); }, true},
        {"an object without one moved", [&] { game.object("Bare").setParent(&game.object("B")); }, true},
        {"one moved under another", [&] { game.object("B").setParent(&game.object("A1")); }, true},
        {"an object without one removed",
         [&] {
             game.object("Bare").remove();
             game.step(1);
         },
         false},
        {"one removed",
         [&] {
             game.object("A1").remove();
             game.step(1);
         },
         true},
    };
    for (const Case& c : cases) {
        const uint64_t before = scene.cachedVersion<Probe>();
        c.change();
        EXPECT_EQ(scene.cachedVersion<Probe>() != before, c.moves) << c.what;
        EXPECT_EQ(scene.findAllCached<Probe>(), scene.findAll<Probe>()) << c.what;
    }
    // Another scene's list never has the same version, nor another type's list.
    const uint64_t last = scene.cachedVersion<Probe>();
    // Versions differ between types and between scenes, so a remembered number alone tells whether
    // a result still belongs to the list it came from.
    EXPECT_NE(scene.cachedVersion<Other>(), last);
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    EXPECT_NE(game.scene().cachedVersion<Probe>(), last);
}

// A tick that spawns and removes while another goes over a kept list it took.
TEST_F(EngineTest, KeptListsTakenBeforeChangesStayUsableForTheFrame) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    platform::Scene& scene = game.scene();
    // A vector of its own, so the creations inside the loop cannot change what the loop goes over.
    const std::vector<Probe*> taken = scene.findAllCached<Probe>();
    for (Probe* p : taken) {
        p->object().remove();
        scene.create("new").add<Probe>();
    }
    for (Probe* p : taken) EXPECT_EQ(p->calls, 0);  // still alive until the frame ends
    game.step(1);
    EXPECT_EQ(scene.findAllCached<Probe>(), scene.findAll<Probe>());
    EXPECT_EQ(scene.findAllCached<Probe>().size(), 2u);
}

TEST_F(EngineTest, DelayedCallsArriveInDueOrderThenMakingOrder) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    Probe& a = probe("A");
    std::vector<int> order;
    // Numbers 2 and 4 are due at the same time, so only the order of making puts 2 first. Each
    // lambda copies its id, because the loop variable is gone when the call runs.
    for (const auto& [id, seconds] :
         std::vector<std::pair<int, double>>{{1, 0.3}, {2, 0.1}, {3, 0.2}, {4, 0.1}, {5, 0.0}})
        a.invokeFunction([&order, id = id] { order.push_back(id); }, seconds);
    // One made by a call while the calls run waits for a later frame, even with no delay.
    a.invokeFunction([&] { a.invokeFunction([&order] { order.push_back(6); }, 0.0); }, 0.0);
    game.step(1);
    EXPECT_EQ(order, (std::vector<int>{5}));
    game.step(1);
    EXPECT_EQ(order, (std::vector<int>{5, 6}));
    // Thirty frames are 0.5 s, past the longest delay of 0.3 s.
    game.step(30);
    EXPECT_EQ(order, (std::vector<int>{5, 6, 2, 4, 3, 1}));
}

TEST_F(EngineTest, DelayedCallsOfARemovedComponentAreDroppedOthersStillCome) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.object("B").setActive(true);
    game.step(1);
    Probe& a = probe("A");
    Probe& b = probe("B");
    int fromB = 0;
    // The calls of both components fall due in pairs from 0.05 s to 0.25 s, so dropping B's has to
    // leave A's between them untouched. B's lambda uses nothing of B, so only the engine's
    // dropping keeps its count at 0.
    for (int i = 1; i <= 5; ++i) {
        a.invoke(&Probe::Call, 0.05 * i);
        b.invokeFunction([&fromB] { ++fromB; }, 0.05 * i);
    }
    game.object("B").remove();
    game.step(30);
    EXPECT_EQ(a.calls, 5);
    EXPECT_EQ(fromB, 0);
}

TEST_F(EngineTest, HiddenObjectsGetNoTicksButDelayedCallsStillArrive) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    Probe& a = probe("A");
    a.invoke(&Probe::Call, 0.1);
    game.object("A").setActive(false);
    const int frames = a.frames, physics = a.physics;
    // Twelve frames are 0.2 s, enough for the call due after 0.1 s.
    game.step(12);
    EXPECT_EQ(a.frames, frames);
    EXPECT_EQ(a.physics, physics);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(events.back(), "a:hide");
}

TEST_F(EngineTest, RoutinesStopWhenHiddenAndRunAtOnceWhenStarted) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    Probe& a = probe("A");
    int count = 0;
    a.startRoutine(a.EveryFrame(&count));
    EXPECT_EQ(count, 1);  // runs up to its first wait at once
    game.step(3);
    // One count at the start and one for each of the three frames.
    EXPECT_EQ(count, 4);
    game.object("A").setActive(false);
    game.step(3);
    game.object("A").setActive(true);
    game.step(3);
    // Showing the object again does not take the routine up where it stopped; it would have to be
    // started anew.
    EXPECT_EQ(count, 4);
}

TEST_F(EngineTest, RemovalHappensAtTheEndOfTheFrame) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    Probe& a = probe("A");
    // Due after about three frames, while the component goes at the end of the next one, so the
    // call is still pending when its target disappears.
    a.invoke(&Probe::Call, 0.05);
    game.object("A").remove();
    EXPECT_NE(game.scene().find("A"), nullptr);  // still there until the frame ends
    EXPECT_TRUE(Probe::Instance);
    game.step(1);
    EXPECT_EQ(game.scene().find("A"), nullptr);
    EXPECT_EQ(events.back(), "a:remove");
    EXPECT_FALSE(Probe::Instance);  // the slot reads empty, it does not dangle
    game.step(10);                  // the pending call is dropped with its component
}

TEST_F(EngineTest, LoadingASceneEndsEveryComponentOfTheOldOne) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    int calls = 0;
    probe("A").invokeFunction([&] { ++calls; }, 0.1);
    events.clear();
    // The load takes effect at once, and the old scene ends completely before the first new
    // component is created.
    ASSERT_TRUE(game.loadJson(
        R"({ "objects": [ { "name": "C", "components": [ { "type": "Probe", "label": "c" } ] } ] })"));
    // B was never shown, so it was never created and does not end.
    EXPECT_EQ(events, (std::vector<std::string>{"a:hide", "a:remove", "c:create", "c:show"}));
    game.step(20);
    EXPECT_EQ(calls, 0);
}

// Tools read scene data through the built objects: building them must wake nothing, nor touch the
// live scene.
TEST_F(EngineTest, AReadSceneIsBuiltButNeverLive) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    testing_support::TempDir dir;
    const auto file = dir.write("read.json", R"({ "objects": [ { "name": "R", "position": [1, 2, 0],
        "components": [ { "type": "Probe", "label": "r" } ] } ] })");
    events.clear();
    std::unique_ptr<platform::Scene> read = game.engine->readScene(file);
    ASSERT_TRUE(read) << game.lastError();
    const platform::SceneObject* r = read->find("R");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get<Probe>()->label, "r");
    EXPECT_EQ(r->position(), glm::vec3(1, 2, 0));
    // Destroyed before the events are checked, so that taking down a scene that was never live is
    // also shown to call nothing.
    read.reset();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(game.scene().find("A"), &game.object("A"));

    EXPECT_FALSE(game.engine->readScene(dir.path() / "missing.json"));
    EXPECT_NE(game.lastError().find("missing.json: cannot be read"), std::string::npos) << game.lastError();
}

TEST_F(EngineTest, TimeScaleZeroStopsPhysicsDelayedCallsAndWaitsButNotFrameTicks) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    game.step(1);
    Probe& a = probe("A");
    int waits = 0;
    // The count is 1 from here on, as the routine runs to its first wait at once; it must stay
    // there while time stands still.
    a.startRoutine(a.Counting(&waits, 0.05));
    a.invoke(&Probe::Call, 0.05);
    game.engine->time().scale = 0.0f;
    const int physics = a.physics, frames = a.frames;
    game.step(30);
    EXPECT_EQ(a.physics, physics);
    EXPECT_EQ(a.frames, frames + 30);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(game.engine->time().deltaTime, 0.0f);

    game.engine->time().scale = 1.0f;
    game.step(60);
    EXPECT_EQ(a.calls, 1);
    // A wait of 0.05 s lasts three frames, or four if rounding makes it miss one. Sixty frames
    // thus hold 15 to 20 rounds, and the lower end is asked for.
    EXPECT_GE(waits, 15);
    // 50 steps of 0.02 s in a second of 60 frames.
    EXPECT_NEAR(a.physics - physics, 50, 1);
}

TEST_F(EngineTest, ASceneRequestedDuringAFrameLoadsAtTheStartOfTheNext) {
    ASSERT_TRUE(game.loadScene(0)) << game.lastError();
    // Only notes the request: the index below is unchanged until a frame begins.
    game.engine->loadScene(game.engine->sceneList().scenes.size() > 3 ? 3 : 0);
    EXPECT_EQ(game.engine->activeSceneIndex(), 0);
    game.step(1);
    EXPECT_EQ(game.engine->activeSceneIndex(), game.engine->sceneList().scenes.size() > 3 ? 3 : 0);
}

TEST_F(EngineTest, AsynchronousLoadRaisesItsDoneFlagOnceTheSceneIsLive) {
    ASSERT_TRUE(game.loadJson(kTwoObjects));
    auto op = game.engine->loadSceneAsync(0);
    EXPECT_FALSE(op->done());
    // The file is parsed on another thread: give it real time, as frames at 60 Hz would.
    for (int i = 0; i < 500 && !op->done(); ++i) {
        // The loop ends as soon as the flag is up and gives up after 500 rounds, at least 5 s, so
        // a load that never finishes fails the test instead of hanging it.
        game.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(op->done());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(game.engine->activeSceneIndex(), 0);
    // An index outside the scene list still gives an operation to ask, one that has already
    // failed.
    EXPECT_TRUE(game.engine->loadSceneAsync(99)->failed());
}

TEST(RandomTest, WholeNumbersExcludeTheMaximumFractionsIncludeBothEnds) {
    // A fixed seed makes the counts below the same on every run.
    platform::Random::seed(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = platform::Random::range(10, 15);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 15);
        // The two checks above leave the test on a value outside 10 to 14, so the index stays
        // within 0 to 4.
        ++seen[static_cast<size_t>(v - 10)];
    }
    // 5000 draws over five values average 1000 each; 800 leaves wide room for chance but catches a
    // value that is clearly neglected.
    for (int s : seen) EXPECT_GT(s, 800);
    // An empty range gives its lower bound.
    EXPECT_EQ(platform::Random::range(3, 3), 3);
    for (int i = 0; i < 5000; ++i) {
        const float f = platform::Random::range(0.8f, 1.2f);
        ASSERT_GE(f, 0.8f);
        ASSERT_LE(f, 1.2f);
    }
    // The same seed repeats the same draws.
    platform::Random::seed(42);
    const int first = platform::Random::range(0, 1000000);
    platform::Random::seed(42);
    EXPECT_EQ(platform::Random::range(0, 1000000), first);
}
