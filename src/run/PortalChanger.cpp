#include "run/PortalChanger.hpp"

#include "mapgen/GameManager.hpp"

// Calls MapCleaner before SceneRequest; without a manager, the exit has no effect.
void PortalChanger::onTriggerExit(platform::Collider&) {
    if (auto* manager = GameManager::getInstance(log())) {
        manager->MapCleaner();
        manager->SceneRequest();
    }
}
