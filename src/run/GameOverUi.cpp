/*
 * Publishes the game-over panel's texts, counters and operations to scene data, and adds a scene
 * restart to the scoring inherited from ScoreBoard.
 */
#include "run/GameOverUi.hpp"

#include "platform/core/Engine.hpp"

platform::InstanceSlot<GameOverUi> GameOverUi::Instance;

void GameOverUi::fields(platform::Fields<GameOverUi>& f) {
    f("score", &GameOverUi::score);
    f("highScore", &GameOverUi::highScore);
    f("scoreCounter", &GameOverUi::scoreCounter);
    f("highScoreCounter", &GameOverUi::highScoreCounter);
    f.op("AddScore", &GameOverUi::AddOnePoint);
    f.op("HighScore", &GameOverUi::HighScore);
    f.op("ResetScore", &GameOverUi::ResetScore);
    f.op("RestartLevel", &GameOverUi::RestartLevel);
}

void GameOverUi::onCreate() {
    Instance.set(this);
    // This override replaces the base method, so without this call the saved high score would not
    // be loaded.
    ScoreBoard::onCreate();
}

void GameOverUi::RestartLevel() {
    engine().loadScene("SampleScene");
}
