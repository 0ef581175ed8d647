/*
 * Keeps the round's score and the best score. Each addition goes through HighScore, which saves
 * the best, while the frame tick copies both counters to the texts that are set.
 */
#include "run/ScoreBoard.hpp"

#include <string>

#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"

void ScoreBoard::onCreate() {
    // Without a saved score, highScoreCounter keeps the value it already had.
    if (store().hasKey(keys::SaveScore)) highScoreCounter = store().getInt(keys::SaveScore);
}

void ScoreBoard::frameTick() {
    if (score) score->text = std::to_string(scoreCounter);
    if (highScore) highScore->text = std::to_string(highScoreCounter);
}

void ScoreBoard::AddScore(int min, int max) {
    scoreCounter = saturatingAdd(scoreCounter, platform::Random::range(min, max));
    HighScore();
}

void ScoreBoard::AddOnePoint() {
    // The upper bound is excluded, so this range can only yield 1.
    AddScore(1, 2);
}

void ScoreBoard::HighScore() {
    if (highScoreCounter < scoreCounter) highScoreCounter = scoreCounter;
    store().setInt(keys::SaveScore, highScoreCounter);
}

void ScoreBoard::ResetScore() {
    scoreCounter = 0;
}
