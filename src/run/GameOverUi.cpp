#include "run/GameOverUi.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"

platform::InstanceSlot<GameOverUi> GameOverUi::Instance;

void GameOverUi::fields(platform::Fields<GameOverUi>& f) {
    f("score", &GameOverUi::score)("highScore", &GameOverUi::highScore)("scoreCounter", &GameOverUi::scoreCounter)(
        "highScoreCounter", &GameOverUi::highScoreCounter);
    f.op("AddScore", &GameOverUi::AddOnePoint)
        .op("HighScore", &GameOverUi::HighScore)
        .op("ResetScore", &GameOverUi::ResetScore)
        .op("RestartLevel", &GameOverUi::RestartLevel);
}

void GameOverUi::onCreate() {
    Instance.set(this);
    if (store().hasKey(keys::SaveScore)) highScoreCounter = store().getInt(keys::SaveScore);
}

void GameOverUi::frameTick() {
    if (score) score->text = std::to_string(scoreCounter);
    if (highScore) highScore->text = std::to_string(highScoreCounter);
}

void GameOverUi::AddScore(int min, int max) {
    scoreCounter = saturatingAdd(scoreCounter, platform::Random::range(min, max));
    HighScore();
}

void GameOverUi::AddOnePoint() { AddScore(1, 2); }

void GameOverUi::HighScore() {
    if (highScoreCounter < scoreCounter) highScoreCounter = scoreCounter;
    store().setInt(keys::SaveScore, highScoreCounter);
}

void GameOverUi::ResetScore() { scoreCounter = 0; }

void GameOverUi::RestartLevel() { engine().loadScene("SampleScene"); }
