#pragma once
// Small scenes for the physics tests: helper components and a fixture around TestGame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/TestGame.hpp"

namespace physics_test {

// Writes down every trigger callback it hears, with where the other collider's object was.
struct TriggerLog : platform::Component {
    struct Heard {
        std::string what;  // "enter:Name" or "exit:Name"
        glm::vec2 otherAt;
    };
    std::vector<Heard> heard;
    static void fields(platform::Fields<TriggerLog>&) {}
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.what);
        return out;
    }

protected:
    void onTriggerEnter(platform::Collider& other) override { note("enter:", other); }
    void onTriggerExit(platform::Collider& other) override { note("exit:", other); }

private:
    void note(const char* kind, platform::Collider& other) {
        const glm::vec3 p = other.object().position();
        heard.push_back({kind + other.object().name, {p.x, p.y}});
    }
};

// Hides its own object on its first trigger enter, as a character does when a hazard kills it.
struct HideOnEnter : platform::Component {
    static void fields(platform::Fields<HideOnEnter>&) {}

protected:
    void onTriggerEnter(platform::Collider&) override { object().setActive(false); }
};

// Turns its object about z every frame, as the planet does.
struct Turner : platform::Component {
    float degreesPerSecond = 60.0f;
    static void fields(platform::Fields<Turner>& f) { f("degreesPerSecond", &Turner::degreesPerSecond); }

protected:
    void frameTick() override { object().rotate({0.0f, 0.0f, degreesPerSecond * time().deltaTime}); }
};

// Counts physics ticks, which is the number of physics steps taken.
struct TickCounter : platform::Component {
    int ticks = 0;
    static void fields(platform::Fields<TickCounter>&) {}

protected:
    void physicsTick() override { ++ticks; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        game.registry.add<TriggerLog>("TriggerLog");
        game.registry.add<HideOnEnter>("HideOnEnter");
        game.registry.add<Turner>("Turner");
        game.registry.add<TickCounter>("TickCounter");
    }

    // Starts a scene made of these comma-separated object descriptions.
    bool load(const std::string& objects) { return game.loadJson(R"({ "objects": [ )" + objects + " ] }"); }

    template <class T>
    T& get(std::string_view name) const {
        T* c = game.object(name).get<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }
    glm::vec2 at(std::string_view name) const {
        const glm::vec3 p = game.object(name).position();
        return {p.x, p.y};
    }
    platform::PhysicsWorld& world() const { return game.scene().physics(); }
    float fixedStep() const { return game.engine->time().fixedStep; }

    testing_support::TestGame game;
};

}  // namespace physics_test
