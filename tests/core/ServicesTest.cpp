// The engine's service slot: null services until one is set, ownership, and the order in which
// services, the scene and systems go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "support/TestGame.hpp"

using testing_support::TestGame;

namespace {

std::vector<std::string> trail;

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string greet() { return ""; }
    static Greeter& null() {
        static Greeter none;
        return none;
    }
};

struct LoudGreeter final : Greeter {
    explicit LoudGreeter(std::string name) : name(std::move(name)) {}
    ~LoudGreeter() override { trail.push_back("gone:" + name); }
    std::string greet() override { return name; }
    std::string name;
};

// Uses the service while its scene ends: the service must still be there.
struct GreetOnRemove : platform::Component {
    static void fields(platform::Fields<GreetOnRemove>&) {}
    void onRemove() override { trail.push_back("remove:" + services().get<Greeter>().greet()); }
};

struct CountingSystem : platform::EngineSystem {
    int late = 0;
    void lateFrame(platform::Scene&, float) override { ++late; }
};

TEST(Services, NullUntilSetThenOwnedUntilReset) {
    trail.clear();
    TestGame game;
    platform::Services& services = game.engine->services();
    EXPECT_FALSE(services.has<Greeter>());
    EXPECT_EQ(&services.get<Greeter>(), &Greeter::null());

    services.set<Greeter>(std::make_unique<LoudGreeter>("a"));
    EXPECT_EQ(services.get<Greeter>().greet(), "a");
    services.set<Greeter>(std::make_unique<LoudGreeter>("b"));  // replaces and destroys a
    EXPECT_EQ(trail, (std::vector<std::string>{"gone:a"}));
    EXPECT_EQ(services.get<Greeter>().greet(), "b");

    services.reset<Greeter>();
    EXPECT_EQ(trail, (std::vector<std::string>{"gone:a", "gone:b"}));
    EXPECT_EQ(&services.get<Greeter>(), &Greeter::null());
    services.reset<Greeter>();  // nothing to reset: no effect
}

TEST(Services, OutliveTheSceneWhenTheEngineGoes) {
    trail.clear();
    {
        TestGame game;
        game.registry.add<GreetOnRemove>("GreetOnRemove");
        game.engine->services().set<Greeter>(std::make_unique<LoudGreeter>("svc"));
        ASSERT_TRUE(game.loadJson(
            R"({ "objects": [ { "name": "G", "components": [ { "type": "GreetOnRemove" } ] } ] })"));
        game.step();
    }
    EXPECT_EQ(trail, (std::vector<std::string>{"remove:svc", "gone:svc"}));
}

TEST(EngineSystems, AddedOnceAndRemovable) {
    TestGame game;
    ASSERT_TRUE(game.loadJson(R"({ "objects": [] })"));
    CountingSystem sys;
    game.engine->addSystem(&sys);
    game.engine->addSystem(&sys);  // a second add does not run it twice
    game.step(2);
    EXPECT_EQ(sys.late, 2);
    game.engine->removeSystem(&sys);
    game.step(2);
    EXPECT_EQ(sys.late, 2);
}

}  // namespace
