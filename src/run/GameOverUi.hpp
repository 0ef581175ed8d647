#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "run/ScoreBoard.hpp"

// The score panel of the game-over screen; it can also restart the endless run.
class GameOverUi final : public ScoreBoard {
public:
    static platform::InstanceSlot<GameOverUi> Instance;

    static void fields(platform::Fields<GameOverUi>& f);

    // Loads the scene named "SampleScene".
    void RestartLevel();

private:
    void onCreate() override;
};
