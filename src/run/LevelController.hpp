#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "state/StageRecorder.hpp"

// Records a finished stage scene under "LevelComplete", from which the planet screen unlocks planets.
class LevelController final : public StageRecorder {
public:
    // The live level controller (the last one created).
    static platform::InstanceSlot<LevelController> Instance;

    // Index of the active scene in the scene list, taken on start (stages are 3 to 7).
    int sceneIndex = 0;
    // "LevelComplete" as read on start.
    int levelComplete = 0;

    // No scene-set fields.
    static void fields(platform::Fields<LevelController>&) {}

    // Stores this scene's index as "LevelComplete" unless a higher stage is already recorded.
    void isEndGame() override;

private:
    void onCreate() override;
    void onStart() override;
};
