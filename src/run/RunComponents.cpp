/*
 * Adds four component types to the registry, each under a string that renaming the class would not
 * change.
 */
#include "run/RunComponents.hpp"

#include "run/GameOverUi.hpp"
#include "run/JumpDestroy.hpp"
#include "run/PlayerMovement.hpp"
#include "run/ScoreSystem.hpp"

void registerRunComponents(platform::Registry& registry) {
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<JumpDestroy>("JumpDestroy");
    registry.add<ScoreSystem>("ScoreSystem");
    registry.add<GameOverUi>("GameOverUi");
}
