#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// The run's score and the high score ("SaveScore"), fed by the character.
class ScoreSystem final : public platform::Component {
public:
    static platform::InstanceSlot<ScoreSystem> Instance;

    platform::Ref<platform::Text> score;
    platform::Ref<platform::Text> highScore;
    platform::Ref<platform::Text> scorePerRound;
    int scoreCounter = 0;
    int highScoreCounter = 0;

    static void fields(platform::Fields<ScoreSystem>& f);

    // Adds a random whole number from min (included) to max (excluded), then HighScore().
    void AddScore(int min, int max);
    // The one-point form that scene buttons can bind (operations take at most one argument).
    void AddOnePoint();
    // Keeps the larger of score and high score, and stores it whether or not it changed.
    void HighScore();
    void ResetScore();

private:
    void onCreate() override;
    void frameTick() override;
};
