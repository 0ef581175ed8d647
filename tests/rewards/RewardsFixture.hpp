/*
 * Gives the reward tests a game they can drive without a screen, with time and notifications under
 * their control. The constructor puts the fakes into the engine's services before a scene is
 * loaded, so the components under test meet them from the start. A test then fills the store,
 * loads a scene, steps the game and reads the result from objects found by name, from the store or
 * from the recorded notifications. The scene builder writes the achievements screen as JSON text,
 * in which components refer to objects by id.
 */
#pragma once
// A headless game with a fake clock and fake notifications, and the achievements screen built
// from a description of 25 entries (progress text, progress display, reward control, taken mark).
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/NotificationService.hpp"
#include "platform/ui/Text.hpp"
#include "support/FakeClock.hpp"
#include "support/FakeNotifications.hpp"
#include "support/TestGame.hpp"

namespace rewards_test {

// The achievements screen's objects for entries 0..24, the manager, and a badge with its checker.
inline std::string achievementsScene() {
    std::string objects, details;
    for (int i = 0; i < 25; ++i) {
        const std::string n = std::to_string(i);
        // Each object has a lower-case id for references inside the scene and a capitalised name
        // for the tests, such as progress7 and Progress7. The trailing comma is needed because the
        // manager follows the last entry.
        objects += R"({ "id": "entry)" + n + R"(", "name": "Entry)" + n + R"(", "children": [
            { "id": "progress)" +
                   n + R"(", "name": "Progress)" + n + R"(", "components": [ { "type": "Text" } ] },
            { "id": "reward)" +
                   n + R"(", "name": "RewardButton)" + n + R"(", "active": false },
            { "id": "taken)" +
                   n + R"(", "name": "Taken)" + n + R"(", "active": false } ] },)";
        // These close their own array, so the comma goes before each item but the first. The text
        // and the display to hide are the same object, which is why Progress0 vanishes once its
        // reward is taken.
        details += std::string(i ? "," : "") + R"({ "id": )" + n + R"(, "progress": "#progress)" + n +
                   R"(", "progressGm": "#progress)" + n + R"(", "reward": "#reward)" + n +
                   R"(", "iconOfReward": "#taken)" + n + R"(" })";
    }
    return R"({ "objects": [ )" + objects + R"(
        { "name": "Manager", "components": [ { "type": "AchievmentManager", "details": [ )" +
           details + R"( ] } ] },
        { "id": "badge", "name": "Badge", "active": false },
        { "name": "Checker", "components": [ { "type": "AchievmentCheker", "attention": "#badge" } ] } ] })";
}

class RewardsTest : public ::testing::Test {
protected:
    // The game member is already built when this body runs, so its services can be replaced. Each
    // raw pointer is taken before the move, since the unique_ptr is empty afterwards; the services
    // own the fakes from then on.
    RewardsTest() {
        testing_support::freshProcessCounters();
        auto c = std::make_unique<testing_support::FakeClock>();
        clock = c.get();
        game.engine->services().set<platform::Clock>(std::move(c));
        auto n = std::make_unique<testing_support::FakeNotifications>();
        notes = n.get();
        game.engine->services().set<platform::NotificationService>(std::move(n));
    }
    // A failed ASSERT leaves only this helper, not the calling test, which would go on with
    // whatever scene is there.
    void load(const std::string& json) { ASSERT_TRUE(game.loadJson(json)) << game.lastError(); }
    platform::SceneObject& object(std::string_view name) const { return game.object(name); }
    std::string text(std::string_view name) const { return object(name).get<platform::Text>()->text; }
    // Looks at the parents too: an active object under a hidden parent counts as not shown.
    bool shown(std::string_view name) const { return object(name).activeInHierarchy(); }
    platform::Store& store() const { return *game.store; }

    testing_support::TestGame game;
    testing_support::FakeClock* clock = nullptr;
    testing_support::FakeNotifications* notes = nullptr;
};

}  // namespace rewards_test
