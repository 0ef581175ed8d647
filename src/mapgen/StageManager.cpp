/*
 * Hands out a planet's map pieces one request at a time: counter selects the phase and step the
 * place in stage1. onStart fills stage1 with hidden pieces and shows piece 0, and later
 * SceneRequest calls reveal the following ones. Reaching the last regular piece sets counter to 2,
 * so the next request builds and shows the final piece. Requests with nothing to show return a
 * hidden fallback copy.
 */
#include "mapgen/StageManager.hpp"

#include <string>

#include "platform/log/Log.hpp"

platform::InstanceSlot<StageManager> StageManager::Instance;

void StageManager::fields(platform::Fields<StageManager>& f) {
    f("stages", &StageManager::stages);
    f("stagesContainer", &StageManager::stagesContainer);
    f("stage1", &StageManager::stage1);
    f("stage4", &StageManager::stage4);
    f("emptyMap", &StageManager::emptyMap);
    f("UI", &StageManager::UI);
    f("limited", &StageManager::limited);
    f("bar", &StageManager::bar);
    f.op("MapCleaner", &StageManager::MapCleaner);
    f.op("EmptyMap", &StageManager::EmptyMap);
}

StageManager* StageManager::getInstance(platform::Log& log) {
    StageManager* live = Instance.get();
    if (!live) log.error("The GameManager is equal Null");
    return live;
}

void StageManager::onCreate() {
    Instance.set(this);
}

void StageManager::onStart() {
    step = -1;
    // The list is still empty: this shows the bar, moves step to 0 and makes a fallback copy.
    SceneRequest();
    stageGenerator(0, stage1);
    // Piece 0 is shown here because step is already 0, so the next request moves on to index 1.
    if (!stage1.empty() && stage1.front()) stage1.front()->setActive(true);
}

PieceList& StageManager::stageGenerator(int stageAmount, PieceList& stage) {
    return MapPieces::generate(scene(), log(), stages, stagesContainer, stageAmount, stage);
}

platform::SceneObject* StageManager::fallback() {
    return MapPieces::fallback(scene(), stages, stagesContainer);
}

// Five pieces and no limit give 4. With limited[0] at 2, pieces 0 to 2 appear and the request
// after them brings the final piece.
int StageManager::lastRegular() const {
    // A scene without a limit shows every regular piece before the final one.
    return limited.empty() ? static_cast<int>(stage1.size()) - 1 : limited.front();
}

platform::SceneObject* StageManager::SceneRequest() {
    ++step;
    if (counter == 2) {
        if (bar) bar->setActive(false);
        if (UI) UI->setActive(false);
        // Record 1 goes under container 1, and the final piece is its first template.
        stageGenerator(1, stage4);
        step = 0;
        platform::SceneObject* golden = stage4.empty() ? nullptr : stage4.front().get();
        if (golden && !golden->activeSelf()) {
            golden->setActive(true);
            log().debug("Golden:" + std::to_string(step));
            // Leaving phase 2 needs a final piece that was really shown; from 3 on, every request
            // ends in the fallback.
            counter = 3;
            log().debug(std::to_string(counter));
            return golden;
        }
        return fallback();
    }
    if (counter == 1) {
        if (bar) bar->setActive(true);
        if (step < static_cast<int>(stage1.size())) {
            platform::SceneObject* piece = stage1[static_cast<size_t>(step)].get();
            if (piece && !piece->activeSelf()) {
                piece->setActive(true);
                log().debug("Map i:" + std::to_string(step));
            }
            // The piece for this step is already visible; the new phase takes effect at the next
            // request.
            if (step >= lastRegular()) {
                ++counter;
                log().debug("Counter:" + std::to_string(counter));
            }
            return piece;
        }
        return fallback();
    }
    return fallback();
}

void StageManager::MapCleaner() {
    MapPieces::hideAll(stage1);
    if (emptyMap) emptyMap->setActive(false);
}

void StageManager::EmptyMap() {
    MapCleaner();
    if (emptyMap) emptyMap->setActive(true);
}
