#pragma once

namespace platform {
class Store;
}

// What the stages finished so far stand for: how many planets after Earth are open, and how far
// the endless pool reaches. Both follow "LevelComplete" whichever way the player went through the
// stages, so that playing on with NEXT counts as much as a visit to the planet selection.
class PlanetProgress final {
public:
    // Planets completed by the stage scene `levelComplete` names (3 Earth .. 7 the desert planet),
    // capped at the four an endless pool level counts; 0 for any other value.
    static int planetsCompleted(int levelComplete);

    // The endless pool level: the larger of the stored "StageCounter" and the one "LevelComplete"
    // stands for. A stored value outside 0 to 4 that is larger is kept as it is.
    static int endlessCounter(const platform::Store& store);
};
