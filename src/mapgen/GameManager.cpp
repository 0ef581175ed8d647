#include "mapgen/GameManager.hpp"

#include <string>

#include "platform/core/Random.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/PlanetProgress.hpp"

platform::InstanceSlot<GameManager> GameManager::Instance;

namespace {
// Requests up to this one count towards the quest.
constexpr int kQuestRequests = 50;
}  // namespace

void GameManager::fields(platform::Fields<GameManager>& f) {
    f("stages", &GameManager::stages);
    f("stagesContainer", &GameManager::stagesContainer);
    f("stage1", &GameManager::stage1);
    f("emptyMap", &GameManager::emptyMap);
    f.op("MapCleaner", &GameManager::MapCleaner);
    f.op("EmptyMap", &GameManager::EmptyMap);
}

GameManager* GameManager::getInstance(platform::Log& log) {
    GameManager* live = Instance.get();
    if (!live) log.error("The GameManager is equal Null");
    return live;
}

// Opens the list 20 pieces at a time: with 100 pieces, counters 0 to 4 give 20, 40, 60, 80 and
// 100. A short list can give 0 or less, so callers test the result before drawing.
int GameManager::poolSize(int counter, int pieces) {
    switch (counter) {
        case 0:
            return pieces - 80;
        case 1:
            return pieces - 60;
        case 2:
            return pieces - 40;
        case 3:
            return pieces - 20;
        case 4:
            return pieces;
        default:
            return 0;
    }
}

void GameManager::onCreate() {
    Instance.set(this);
}

void GameManager::onStart() {
    stageCounter = PlanetProgress::endlessCounter(store());
    log().debug("Player prefs" + std::to_string(stageCounter));
    step = -1;
    // The list is still empty: this moves step to 0 and makes a fallback copy.
    SceneRequest();
    stageGenerator(0, stage1);
    // The first piece always comes from the Earth pool, whatever has been completed.
    const int pool = poolSize(0, static_cast<int>(stage1.size()));
    if (pool <= 0) {
        fallback();
        return;
    }
    if (auto* first = stage1[static_cast<size_t>(platform::Random::range(0, pool))].get())
        first->setActive(true);
}

PieceList& GameManager::stageGenerator(int stageAmount, PieceList& stage) {
    return MapPieces::generate(scene(), log(), stages, stagesContainer, stageAmount, stage);
}

platform::SceneObject* GameManager::fallback() {
    return MapPieces::fallback(scene(), stages, stagesContainer);
}

platform::SceneObject* GameManager::SceneRequest() {
    ++step;
    if (step == kQuestRequests) store().setInt(keys::CompleteQuest, 1);
    const int pieces = static_cast<int>(stage1.size());
    const int pool = poolSize(stageCounter, pieces);
    if (pool <= 0) return fallback();
    // An endless run lasts as long as the player does: past the end of the list the requests go
    // on drawing from the pool (the piece at step's place in the list stands in for the test).
    const auto& current = stage1[static_cast<size_t>(step % pieces)];
    if (current && !current->activeSelf()) {
        if (auto* shown = stage1[static_cast<size_t>(platform::Random::range(0, pool))].get())
            shown->setActive(true);
        log().debug("Map i:" + std::to_string(step));
    }
    return stage1[static_cast<size_t>(platform::Random::range(0, pool))].get();
}

void GameManager::MapCleaner() {
    MapPieces::hideAll(stage1);
    if (emptyMap) emptyMap->setActive(false);
}

void GameManager::EmptyMap() {
    // Must come first: MapCleaner hides the empty map as well.
    MapCleaner();
    if (emptyMap) emptyMap->setActive(true);
}
