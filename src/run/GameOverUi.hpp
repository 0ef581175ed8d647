#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// The score panel of the game-over screen; it can also restart the endless run.
class GameOverUi final : public platform::Component {
public:
    static platform::InstanceSlot<GameOverUi> Instance;

    platform::Ref<platform::Text> score;
    platform::Ref<platform::Text> highScore;
    int scoreCounter = 0;
    int highScoreCounter = 0;

    static void fields(platform::Fields<GameOverUi>& f);

    void AddScore(int min, int max);
    // The one-point form that scene buttons can bind (operations take at most one argument).
    void AddOnePoint();
    void HighScore();
    void ResetScore();
    // Loads the scene named "SampleScene".
    void RestartLevel();

private:
    void onCreate() override;
    void frameTick() override;
};
