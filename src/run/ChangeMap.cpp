/*
 * Reacts to any body that leaves, without checking which; the stage manager and the progress bar
 * are each skipped when absent.
 */
#include "run/ChangeMap.hpp"

#include "mapgen/StageManager.hpp"
#include "run/ProgressBar.hpp"

void ChangeMap::onTriggerExit(platform::Collider&) {
    if (auto* manager = StageManager::getInstance(log())) {
        manager->MapCleaner();
        manager->SceneRequest();
    }
    if (auto* bar = ProgressBar::Instance.get()) bar->SetValue(1);
}
