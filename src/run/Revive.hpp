#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "run/Cooldown.hpp"
#include "run/PlayerMovement.hpp"

// Brings the dead character back once per scene, for 5 crystals or after a rewarded advertisement.
class Revive final : public platform::Component {
public:
    // The live revive (the last one created).
    static platform::InstanceSlot<Revive> Instance;
    // Revives made, over all runs; mirrored in "ReviveChecked".
    static int reviveChecked;

    // Whose health is restored.
    platform::Ref<PlayerMovement> pm;
    // Told that a revive happened.
    platform::Ref<Cooldown> cooldown;
    // The character, hidden at death.
    platform::Ref<platform::SceneObject> player;
    // Stage mode (true) or endless mode (false): picks the map generator and run display.
    bool stage = false;
    // The game-over panel.
    platform::Ref<platform::SceneObject> gameOver;
    // The run controls, hidden at death.
    platform::Ref<platform::SceneObject> UI;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<Revive>& f);

    // Revive for 5 crystals; nothing with fewer.
    void RevivePlayer();
    // Revive without payment (the advertisement placement counts it).
    void RevivePlayerFromAd();

private:
    void onCreate() override;
    void onStart() override;
    // Hides the panel and empties the map of the run's mode.
    void leavePanel();
    // Shows the character with health 1 and the run controls.
    void returnToRun();
};
