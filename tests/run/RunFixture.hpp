#pragma once
// A headless game over a small content folder of its own (scene names, layers and the pickup effect
// template), with the process-wide counters of the run set back to a fresh process.
#include <gtest/gtest.h>

#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Body.hpp"
#include "support/TestGame.hpp"

namespace run_test {

// Scene names at the indices of the real list, the layers, and the coin's rising effect.
struct Content {
    Content() {
        dir.write("scenes/scenes.json", R"({
      "scenes": [ { "name": "MainMenu", "file": "none.json" }, { "name": "StageSelect", "file": "none.json" },
                  { "name": "SampleScene", "file": "none.json" }, { "name": "Earth", "file": "none.json" },
                  { "name": "Mars", "file": "none.json" }, { "name": "Moon", "file": "none.json" },
                  { "name": "Viol", "file": "none.json" }, { "name": "Desert", "file": "none.json" } ],
      "layers": [ "Default", "Ground", "Player", "Pickup", "Hazard", "Trigger", "UI" ] })");
        dir.write("scenes/templates/moneyUp.json", R"({ "name": "MoneyUp" })");
    }
    testing_support::TempDir dir;
};

// A body the trigger tests move in and out of trigger areas: no gravity, a 0.4 circle.
inline std::string body(const std::string& id, const std::string& tag, float x,
                        const std::string& extra = "") {
    return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "tag": ")" + tag + R"(", "position": [)" +
           std::to_string(x) + R"(, 0],
      "components": [ { "type": "Body", "kind": "dynamic", "gravityScale": 0 },
                      { "type": "CircleCollider", "radius": 0.4 })" +
           extra + "] }";
}

// Runs one frame of `game` whose input step feeds `feed`, as the window or a script would.
inline void frameWith(testing_support::TestGame& game, std::function<void(platform::Input&)> feed) {
    struct Feed : platform::EventSource {
        std::function<void(platform::Input&)> fn;
        void poll(platform::Engine&, platform::Input& in) override { fn(in); }
    } source;
    source.fn = std::move(feed);
    game.engine->setEventSource(&source);
    game.step(1);
    game.engine->setEventSource(nullptr);
}

class RunTest : public ::testing::Test {
protected:
    RunTest() { testing_support::freshProcessCounters(); }

    // Starts a scene as if it sat at `index` in the scene list (-1: not in the list).
    void load(const std::string& json, int index = -1) {
        ASSERT_TRUE(game.engine->startSceneText(json, "scene" + std::to_string(files_++) + ".json", index))
            << game.lastError();
    }
    platform::SceneObject& object(std::string_view name) const { return game.object(name); }
    template <class T>
    T& get(std::string_view name) const {
        T* c = game.object(name).get<T>();
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // Teleports a body; contacts change on the next physics steps.
    void moveTo(std::string_view name, float x) { get<platform::Body>(name).setPosition({x, 0.0f}); }
    // Enough 1/60 s frames for at least one physics step.
    void settle() { game.step(3); }

    Content content_;
    testing_support::TestGame game{content_.dir.path()};

private:
    int files_ = 0;
};

}  // namespace run_test
