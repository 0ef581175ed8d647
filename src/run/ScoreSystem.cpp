/*
 * Adds a second score text and a shared instance to ScoreBoard, through which the character's
 * score pacing adds points.
 */
#include "run/ScoreSystem.hpp"

platform::InstanceSlot<ScoreSystem> ScoreSystem::Instance;

void ScoreSystem::fields(platform::Fields<ScoreSystem>& f) {
    f("score", &ScoreSystem::score);
    f("highScore", &ScoreSystem::highScore);
    f("scorePerRound", &ScoreSystem::scorePerRound);
    f("scoreCounter", &ScoreSystem::scoreCounter);
    f("highScoreCounter", &ScoreSystem::highScoreCounter);
    f.op("AddScore", &ScoreSystem::AddOnePoint);
    f.op("HighScore", &ScoreSystem::HighScore);
    f.op("ResetScore", &ScoreSystem::ResetScore);
}

void ScoreSystem::onCreate() {
    Instance.set(this);
    ScoreBoard::onCreate();
}

void ScoreSystem::frameTick() {
    // Runs first so that the text copied below already shows this frame's score; otherwise
    // scorePerRound would lag a frame behind.
    ScoreBoard::frameTick();
    if (scorePerRound && score) scorePerRound->text = score->text;
}
