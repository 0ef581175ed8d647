/*
 * Starts its timer on being shown rather than on creation; scene data can end the effect early
 * through the same Hide.
 */
#include "run/EffectLifetime.hpp"

#include "platform/core/SceneObject.hpp"

void EffectLifetime::fields(platform::Fields<EffectLifetime>& f) {
    f("seconds", &EffectLifetime::seconds);
    f.op("Hide", &EffectLifetime::Hide);
}

void EffectLifetime::onShow() {
    invoke(&EffectLifetime::Hide, seconds);
}

void EffectLifetime::Hide() {
    object().remove();
}
