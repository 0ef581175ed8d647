#pragma once
// Small skin shop scenes built in the test, and the reads the skin tests share.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestGame.hpp"

namespace skins_test {

// "A, B, C" from f(1) .. f(n).
inline std::string joined(int from, int to, const std::function<std::string(int)>& f) {
    std::string out;
    for (int i = from; i <= to; ++i) out += (out.empty() ? "" : ", ") + f(i);
    return out;
}

inline std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// An object with a text control, "#<id>" in the scene.
inline std::string label(const std::string& id) {
    return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "components": [ { "type": "Text" } ] })";
}

// An object with a grey image, as an unowned slot's picture starts.
inline std::string greyPicture(const std::string& id) {
    return R"({ "id": ")" + id + R"(", "name": ")" + id +
           R"(", "components": [ { "type": "Image", "color": [0.4, 0.4, 0.4, 1] } ] })";
}

inline std::string plain(const std::string& id, bool active = true) {
    return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "active": )" + (active ? "true" : "false") +
           " }";
}

class SkinsTest : public ::testing::Test {
protected:
    SkinsTest() {
        // Process-wide values; every test starts a fresh process as far as they go.
        testing_support::freshProcessCounters();
    }

    void load(const std::string& objects) {
        ASSERT_TRUE(game.loadJson(R"({ "objects": [ )" + objects + " ] }")) << game.lastError();
    }
    std::string text(std::string_view name) const { return game.object(name).get<platform::Text>()->text; }
    bool visible(std::string_view name) const { return game.object(name).activeSelf(); }
    bool inColour(std::string_view name) const {
        return game.object(name).get<platform::Image>()->color == glm::vec4(1.0f);
    }
    int key(const std::string& k, int absent = -1) const { return game.store->getInt(k, absent); }

    testing_support::TestGame game;
};

}  // namespace skins_test
