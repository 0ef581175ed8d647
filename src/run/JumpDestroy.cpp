/*
 * Varies the sound's pitch on each show and schedules the object's removal, which happens even
 * when there is no sound source.
 */
#include "run/JumpDestroy.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"

void JumpDestroy::fields(platform::Fields<JumpDestroy>&) {}

void JumpDestroy::onShow() {
    audios.reset(object().get<platform::SoundSource>());
    if (audios) audios->setPitch(platform::Random::range(0.8f, 1.2f));
    invoke(&JumpDestroy::Hide, 1.0);
}

void JumpDestroy::Hide() {
    object().remove();
}
