/*
 * Derives a planet count from the stored stage number, which can raise the stored counter but
 * never lower it.
 */
#include "state/PlanetProgress.hpp"

#include <algorithm>

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

int PlanetProgress::planetsCompleted(int levelComplete) {
    if (levelComplete < 3 || levelComplete > 7) return 0;
    // 3 gives 1, 6 gives 4, and 7 would give 5 but is capped.
    return std::min(levelComplete - 2, 4);
}

int PlanetProgress::endlessCounter(const platform::Store& store) {
    const int stored = store.getInt(keys::StageCounter);
    const int implied = planetsCompleted(store.getInt(keys::LevelComplete));
    return implied > 0 ? std::max(stored, implied) : stored;
}
