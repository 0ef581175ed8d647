#include "run/ScoreSystem.hpp"

#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"

platform::InstanceSlot<ScoreSystem> ScoreSystem::Instance;

void ScoreSystem::fields(platform::Fields<ScoreSystem>& f) {
    f("score", &ScoreSystem::score)("highScore", &ScoreSystem::highScore)("scorePerRound", &ScoreSystem::scorePerRound)(
        "scoreCounter", &ScoreSystem::scoreCounter)("highScoreCounter", &ScoreSystem::highScoreCounter);
    f.op("AddScore", &ScoreSystem::AddOnePoint).op("HighScore", &ScoreSystem::HighScore).op("ResetScore",
                                                                                           &ScoreSystem::ResetScore);
}

void ScoreSystem::onCreate() {
    Instance.set(this);
    if (store().hasKey(keys::SaveScore)) highScoreCounter = store().getInt(keys::SaveScore);
}

void ScoreSystem::frameTick() {
    if (score) score->text = std::to_string(scoreCounter);
    if (scorePerRound && score) scorePerRound->text = score->text;
    if (highScore) highScore->text = std::to_string(highScoreCounter);
}

void ScoreSystem::AddScore(int min, int max) {
    scoreCounter = saturatingAdd(scoreCounter, platform::Random::range(min, max));
    HighScore();
}

void ScoreSystem::AddOnePoint() { AddScore(1, 2); }

void ScoreSystem::HighScore() {
    if (highScoreCounter < scoreCounter) highScoreCounter = scoreCounter;
    store().setInt(keys::SaveScore, highScoreCounter);
}

void ScoreSystem::ResetScore() { scoreCounter = 0; }
