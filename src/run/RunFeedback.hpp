#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/data/Template.hpp"
#include "platform/ui/Image.hpp"
#include "run/CameraShake.hpp"
#include "run/PlayerMovement.hpp"

// What a player feels of the run beyond its rules: the camera shakes when the character dies, a
// small burst marks a coin or crystal taken, and the screen flashes when the character comes back.
// It only watches (the character, the process-wide totals) and draws: nothing of it touches the
// physics or the random numbers, so runs and replays stay as they were.
class RunFeedback final : public platform::Component {
public:
    // The character it watches.
    platform::Ref<PlayerMovement> player;
    // Shaken on a death.
    platform::Ref<CameraShake> camShake;
    // Spawned at the character when the coin total rises; may be empty.
    platform::Template coinBurst;
    // Spawned at the character when the crystal total rises; may be empty.
    platform::Template crystalBurst;
    // A full-screen image shown on a revive, fading from flashAlpha to nothing in flashSeconds.
    platform::Ref<platform::Image> flash;
    float flashAlpha = 0.7f;
    float flashSeconds = 0.35f;

    // Lists the scene-set fields.
    static void fields(platform::Fields<RunFeedback>& f);

private:
    void onStart() override;
    void frameTick() override;
    bool alive() const;

    bool wasAlive_ = true;
    int coins_ = 0;
    int crystals_ = 0;
    float flashLeft_ = 0.0f;  // seconds of the flash still to fade
};
