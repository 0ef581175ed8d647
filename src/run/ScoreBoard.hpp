#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// What the run's score (ScoreSystem) and the game-over score panel (GameOverUi) share: the round's
// score and the high score, kept in "SaveScore", with the texts that show them.
class ScoreBoard : public platform::Component {
public:
    platform::Ref<platform::Text> score;
    platform::Ref<platform::Text> highScore;
    int scoreCounter = 0;
    int highScoreCounter = 0;

    // Adds a random whole number from min (included) to max (excluded), then HighScore().
    void AddScore(int min, int max);
    // The one-point form that scene buttons can bind (operations take at most one argument).
    void AddOnePoint();
    // Keeps the larger of score and high score, and stores it whether or not it changed.
    void HighScore();
    void ResetScore();

protected:
    // Reads the stored high score.
    void onCreate() override;
    // Shows both counters.
    void frameTick() override;
};
