/*
 * Notes the active scene on start and, when the stage ends, raises the stored progress if this
 * scene lies further on.
 */
#include "run/LevelController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

platform::InstanceSlot<LevelController> LevelController::Instance;

void LevelController::onCreate() {
    Instance.set(this);
    Live.set(this);
}

void LevelController::onStart() {
    sceneIndex = engine().activeSceneIndex();
    levelComplete = store().getInt(keys::LevelComplete);
}

void LevelController::isEndGame() {
    // Replaying an earlier planet must not close the planets opened since.
    const int stored = store().getInt(keys::LevelComplete);
    // With 5 stored, finishing scene 4 writes nothing and finishing scene 6 stores 6.
    if (sceneIndex > stored) store().setInt(keys::LevelComplete, sceneIndex);
}
