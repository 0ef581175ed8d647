#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestGame.hpp"

// The real menu scenes, headless, with the user-interface system, so tests press what a player
// could tap. The wallet held in memory starts empty for every test.
struct MenuGame {
    MenuGame() {
        testing_support::freshProcessCounters();
        game.engine->addSystem(&ui);
        game.engine->setEventSource(&feed);
    }
    ~MenuGame() { game.engine->setEventSource(nullptr); }

    // Starts scene `index` with these saved keys, and runs a few frames.
    void start(int index, std::initializer_list<std::pair<const char*, int>> keys = {}) {
        for (const auto& [k, v] : keys) game.store->setInt(k, v);
        ASSERT_TRUE(game.loadScene(index)) << game.lastError();
        game.step(3);
    }
    // Presses a control as a script does (only where a real tap would) and runs a frame.
    bool press(const std::string& name) {
        const bool pressed = ui.press(game.scene(), name);
        game.step(1);
        return pressed;
    }
    bool tappable(const std::string& name) { return ui.takesTap(game.scene(), game.object(name)); }
    bool shown(const std::string& name) { return game.object(name).activeInHierarchy(); }
    // Runs frames until scene `index` is live (at most `frames`).
    bool reach(int index, int frames = 120) {
        for (int i = 0; i < frames && game.engine->activeSceneIndex() != index; ++i) game.step(1);
        return game.engine->activeSceneIndex() == index;
    }
    // Feeds input into the next frame.
    void next(std::function<void(platform::Input&)> fn) {
        feed.fn = std::move(fn);
        game.step(1);
        feed.fn = nullptr;
    }
    void key(platform::Key k) {
        next([k](platform::Input& in) { in.pressKey(k); });
        next([k](platform::Input& in) { in.releaseKey(k); });
    }

    struct Feed : platform::EventSource {
        std::function<void(platform::Input&)> fn;
        void poll(platform::Engine&, platform::Input& in) override {
            if (fn) fn(in);
        }
    };

    testing_support::TestGame game;
    platform::UiSystem ui;
    Feed feed;
};

class MenuFixture : public ::testing::Test, public MenuGame {};
