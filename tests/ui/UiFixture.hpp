/*
 * Provides the base of the user-interface tests: an engine driven frame by frame, scripted input,
 * and a probe component that records what controls call. load() starts a scene from JSON text and
 * adds the probe to it; the string helpers at the end build that JSON. Input helpers queue a
 * change, and the next frame hands it to the engine through the event source. Lookups return
 * references into the current scene, so take them again after another load().
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimComponents.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/data/Binding.hpp"
#include "platform/data/Registry.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiComponents.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestGame.hpp"

namespace uitest {

// Records every operation called on it, as "Op" or "Op:arg".
class Probe final : public platform::Component {
public:
    std::vector<std::string> calls;
    void hit() { calls.push_back("Hit"); }
    void count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // std::to_string prints six decimals, so 2.5 is recorded as "Level:2.500000".
    void level(float v) { calls.push_back("Level:" + std::to_string(v)); }
    void flag(bool b) { calls.push_back(std::string("Flag:") + (b ? "true" : "false")); }
    void say(const std::string& s) { calls.push_back("Say:" + s); }
    // Registers the names by which the "op" entries in the scene JSON and bindProbe() find these
    // methods.
    static void fields(platform::Fields<Probe>& f) {
        f.op("Hit", &Probe::hit);
        f.op("Count", &Probe::count);
        f.op("Level", &Probe::level);
        f.op("Flag", &Probe::flag);
        f.op("Say", &Probe::say);
    }
};

// Feeds queued input changes into the next frame.
class ScriptedEvents final : public platform::EventSource {
public:
    std::vector<std::function<void(platform::Input&)>> next;
    void poll(platform::Engine&, platform::Input& input) override {
        // Changes are applied in the order they were queued and then dropped, so they act in a
        // single frame. A queued function must not add to next, since that could invalidate this
        // loop.
        for (auto& fn : next) fn(input);
        next.clear();
    }
};

// A headless engine with the user-interface system, the UI and animation types and a Probe.
class UiFixture : public ::testing::Test {
public:
    UiFixture() {
        log.setEcho(false);
        // Captured lines are what log.contains() searches in the tests.
        log.setCapture(true);
        dir.write("scenes/scenes.json", R"({ "scenes": [] })");
        // The component types have to be known before a scene that uses them is loaded.
        platform::registerUiComponents(registry);
        platform::registerAnimComponents(registry);
        registry.add<Probe>("Probe");
        store = std::make_unique<platform::Store>(std::filesystem::path{}, log);
        engine =
            std::make_unique<platform::Engine>(platform::EngineConfig{dir.path()}, registry, *store, log);
        // The engine is given pointers to members of this fixture, which must outlive it.
        engine->addSystem(&ui);
        engine->setEventSource(&events);
    }
    // ui and events are declared after engine and would be destroyed before it. Ending the engine
    // here keeps its pointers to them valid to the last.
    ~UiFixture() override { engine.reset(); }

    // Starts a scene whose root objects are `objects` (a JSON array body) plus a Probe object.
    bool load(const std::string& objects) {
        // The id "probe" is what the "#probe/Probe" targets in the test scenes refer to.
        const std::string text =
            R"({ "objects": [ { "id": "probe", "name": "probe", "components": [ { "type": "Probe" } ] })" +
            std::string(objects.empty() ? "" : ", ") + objects + "] }";
        // The counter gives each load a name of its own: scene0.json, scene1.json and so on.
        return engine->startSceneText(text, "scene" + std::to_string(files_++) + ".json");
    }
    // A fixed step of 1/60 second makes the results independent of real time; frame(60) is one
    // second.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
    }
    void pressAt(glm::vec2 p) {
        events.next.push_back([p](platform::Input& in) { in.pointerPress(p); });
        frame();
    }
    void moveTo(glm::vec2 p) {
        events.next.push_back([p](platform::Input& in) { in.pointerMove(p); });
        frame();
    }
    void releaseAt(glm::vec2 p) {
        events.next.push_back([p](platform::Input& in) { in.pointerRelease(p); });
        frame();
    }
    void tap(glm::vec2 p) {
        pressAt(p);
        releaseAt(p);
    }
    // Runs two frames, press and release, so a check after it no longer sees the frame in which
    // the key went down.
    void key(platform::Key k) {
        events.next.push_back([k](platform::Input& in) { in.pressKey(k); });
        frame();
        events.next.push_back([k](platform::Input& in) { in.releaseKey(k); });
        frame();
    }

    platform::Scene& scene() { return *engine->scene(); }
    platform::SceneObject& obj(std::string_view name) {
        // Throwing on a missing name ends the test with the name in the message, where a null
        // object would crash it.
        auto* o = scene().find(name);
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    template <class T>
    T& comp(std::string_view name) {
        T* c = obj(name).get<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }
    std::vector<std::string>& calls() { return comp<Probe>("probe").calls; }
    // A binding made in code (for value events whose float argument comes from the control).
    platform::Binding bindProbe(const char* op) {
        // No argument is set, which leaves it to the control to supply its value.
        platform::Binding b;
        b.target.reset(&comp<Probe>("probe"));
        b.op = registry.find<Probe>()->op(op);
        return b;
    }

    // Order matters: the engine is built from the log, registry and store, and members are
    // destroyed in reverse order, so these must stay above it.
    testing_support::TempDir dir;
    platform::Log log;
    platform::Registry registry;
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<platform::Engine> engine;
    platform::UiSystem ui;
    ScriptedEvents events;

private:
    int files_ = 0;
};

// JSON of a control (id and name `name`) at a rectangle relative to its parent's top-left corner.
inline std::string placed(const std::string& name, float x, float y, float w, float h,
                          const std::string& components, const std::string& children = "") {
    // Anchors and pivot at zero make x and y the offset of the top-left corner. Names and
    // components are pasted in without escaping, so they must already be valid JSON; components is
    // a comma-separated list without brackets.
    std::string s =
        R"({ "id": ")" + name + R"(", "name": ")" + name +
        R"(", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
        std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
        std::to_string(h) + "] }" + (components.empty() ? "" : ", ") + components + "]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + " }";
}

// A button with an Image whose click says its own name to the probe.
inline std::string button(const std::string& name, float x, float y, float w, float h,
                          const std::string& children = "") {
    // The Image gives the button something to be drawn and hit by; tests disable it or clear its
    // raycastTarget to let presses through.
    return placed(
        name, x, y, w, h,
        R"({ "type": "Image" }, { "type": "Button", "onClick": [ { "target": "#probe/Probe", "op": "Say", "arg": ")" +
            name + R"(" } ] })",
        children);
}

// Unlike placed(), this sets no id, so a canvas is found by its name and not by a "#" reference.
// children is the body of a JSON array.
inline std::string canvas(const std::string& name, int order, const std::string& children) {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "Canvas", "sortingOrder": )" +
           std::to_string(order) + R"( } ], "children": [)" + children + "] }";
}

}  // namespace uitest
