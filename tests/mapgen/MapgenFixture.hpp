#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "platform/core/Random.hpp"
#include "support/TestGame.hpp"

namespace mapgen_test {

// A content folder of its own: a scene list with the layer names and small piece templates, each
// an empty object at a position of its own so that a test can tell pieces apart and place them.
class MapgenFixture : public ::testing::Test {
protected:
    MapgenFixture() {
        content.write("scenes/scenes.json",
                      R"({ "scenes": [], "layers": ["Default", "Ground", "Player", "Trigger"] })");
    }

    // Templates piece0 .. piece<count-1> and "final".
    void writePieces(int count) {
        for (int i = 0; i < count; ++i)
            content.write("scenes/templates/piece" + std::to_string(i) + ".json",
                          R"({ "name": "piece)" + std::to_string(i) + R"(", "position": [)" +
                              std::to_string(i) + R"(, 4.5, 0], "rotation": [0, 0, )" +
                              std::to_string(10 * i) + "] }");
        content.write("scenes/templates/final.json", R"({ "name": "final", "position": [-2, 5, 0] })");
    }

    static std::string mapList(int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i ? ", " : "") + std::string("\"@piece") + std::to_string(i) + "\"";
        return "[" + list + "]";
    }

    // A planet (turned, moved and scaled, so pieces must not take its pose) with the two containers.
    static std::string planet() {
        return R"({ "id": "planet", "name": "Planet", "position": [0.5, -1, 0], "rotation": [0, 0, 30],
                    "scale": [2, 2, 2], "children": [
                      { "id": "regular", "name": "Regular", "position": [1, 1, 0], "rotation": [0, 0, 45] },
                      { "id": "finals", "name": "Finals", "rotation": [0, 0, -20] } ] },
                  { "id": "empty", "name": "Empty", "active": false })";
    }

    bool startStage(int templates, const std::string& limited = "[3]") {
        writePieces(templates);
        game = std::make_unique<testing_support::TestGame>(content.path());
        const std::string scene = R"({ "objects": [ )" + planet() + R"(,
            { "id": "bar", "name": "Bar", "active": false },
            { "id": "ui", "name": "RunUi" },
            { "name": "Manager", "components": [ { "type": "StageManager",
                "stages": [ { "name": "Earth", "id": 0, "maps": )" +
                                  mapList(templates) + R"( },
                            { "name": "Golden", "id": 1, "maps": ["@final"] } ],
                "stagesContainer": ["#regular", "#finals"], "emptyMap": "#empty", "UI": "#ui",
                "limited": )" + limited +
                                  R"(, "bar": "#bar" } ] } ] })";
        if (!game->loadJson(scene)) return false;
        game->step();
        return true;
    }

    // seed 0 keeps the seed the test game sets.
    bool startEndless(int templates, int stageCounter, bool writeCounter = true, uint64_t seed = 0) {
        writePieces(templates);
        game = std::make_unique<testing_support::TestGame>(content.path());
        if (seed != 0) platform::Random::seed(seed);
        if (writeCounter) game->store->setInt("StageCounter", stageCounter);
        for (const auto& [key, value] : savedKeys) game->store->setInt(key, value);
        const std::string scene = R"({ "objects": [ )" + planet() + R"(,
            { "name": "Manager", "components": [ { "type": "GameManager",
                "stages": [ { "name": "Endless", "id": 0, "maps": )" +
                                  mapList(templates) + R"( } ],
                "stagesContainer": ["#regular"], "emptyMap": "#empty" } ] } ] })";
        if (!game->loadJson(scene)) return false;
        game->step();
        return true;
    }

    StageManager& stage() const { return *StageManager::Instance.get(); }
    GameManager& endless() const { return *GameManager::Instance.get(); }

    // What a piece-change trigger does.
    void changeStage() const {
        stage().MapCleaner();
        stage().SceneRequest();
    }
    void changeEndless() const {
        endless().MapCleaner();
        endless().SceneRequest();
    }

    // Names of the visible objects under the planet's containers, in tree order.
    std::vector<std::string> visiblePieces() const {
        std::vector<std::string> out;
        for (const char* container : {"Regular", "Finals"})
            for (const auto& piece : game->object(container).children())
                if (piece->activeInHierarchy()) out.push_back(piece->name);
        if (game->object("Empty").activeSelf()) out.emplace_back("Empty");
        return out;
    }

    // Index in stage1 of the one visible endless piece, or -1 when none or several are visible.
    int visibleEndlessIndex() const {
        int found = -1;
        const auto& list = endless().stage1;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->activeSelf()) continue;
            if (found >= 0) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }

    // Further keys the next start writes beside "StageCounter".
    std::vector<std::pair<std::string, int>> savedKeys;
    testing_support::TempDir content;
    std::unique_ptr<testing_support::TestGame> game;
};

}  // namespace mapgen_test
