#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Tracked.hpp"

// What the stage-complete step (UIManager::setActive) asks of the run: to record the stage as
// finished. The run's LevelController is the one; through this the wallet never sees the run.
class StageRecorder : public platform::Component {
public:
    // The live recorder (the last one created); empty when the scene has none.
    static inline platform::InstanceSlot<StageRecorder> Live;

    // Records the active stage scene as finished.
    virtual void isEndGame() = 0;
};
