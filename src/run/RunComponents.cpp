/*
 * Ties the run's component classes to the text names they are registered under, all on the
 * registry the caller hands in. An entry pairs a class, given as template argument, with a string
 * literal, so a new component needs both its header above and a line in the function. Nothing is
 * kept here between calls.
 */
#include "run/RunComponents.hpp"

#include "run/Bird.hpp"
#include "run/CameraShake.hpp"
#include "run/ChangeMap.hpp"
#include "run/Coins.hpp"
#include "run/Comet.hpp"
#include "run/Comet2.hpp"
#include "run/CometWarning.hpp"
#include "run/Cooldown.hpp"
#include "run/Crystall.hpp"
#include "run/Damageable.hpp"
#include "run/EffectLifetime.hpp"
#include "run/Final.hpp"
#include "run/GameOverUi.hpp"
#include "run/InvokeStart.hpp"
#include "run/JumpDestroy.hpp"
#include "run/LevelController.hpp"
#include "run/PickupFx.hpp"
#include "run/PlanetRotate.hpp"
#include "run/PlayerMovement.hpp"
#include "run/PortalChanger.hpp"
#include "run/ProgressBar.hpp"
#include "run/Revive.hpp"
#include "run/RunFeedback.hpp"
#include "run/ScoreSystem.hpp"
#include "run/Star.hpp"

// The names are separate literals: renaming a class in code leaves the string it is registered
// under as it was.
void registerRunComponents(platform::Registry& registry) {
    registry.add<PlayerMovement>("PlayerMovement");
    registry.add<JumpDestroy>("JumpDestroy");
    // ScoreBoard, the base class that holds the counters, gets no entry of its own; ScoreSystem is
    // registered as the concrete type.
    registry.add<ScoreSystem>("ScoreSystem");
    registry.add<GameOverUi>("GameOverUi");
    registry.add<Damageable>("Damageable");
    registry.add<Comet>("Comet");
    registry.add<Comet2>("Comet2");
    registry.add<Bird>("Bird");
    registry.add<PlanetRotate>("PlanetRotate");
    registry.add<Star>("Star");
    registry.add<InvokeStart>("InvokeStart");
    registry.add<ChangeMap>("ChangeMap");
    registry.add<PortalChanger>("PortalChanger");
    registry.add<ProgressBar>("ProgressBar");
    registry.add<Final>("Final");
    registry.add<LevelController>("LevelController");
    registry.add<CameraShake>("CameraShake");
    registry.add<Coins>("Coins");
    registry.add<Crystall>("Crystall");
    registry.add<PickupFx>("PickupFx");
    registry.add<Revive>("Revive");
    registry.add<Cooldown>("Cooldown");
    registry.add<CometWarning>("CometWarning");
    registry.add<RunFeedback>("RunFeedback");
    registry.add<EffectLifetime>("EffectLifetime");
}
