#pragma once
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Plays the camera's shake animation on request.
class CameraShake final : public platform::Component {
public:
    // The camera's animator, with a trigger "shake".
    platform::Ref<platform::Animator> camShake;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<CameraShake>& f);

    // Sets the trigger "shake" on camShake.
    void Shake();
};
