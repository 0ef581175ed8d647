/*
 * Fires an animator trigger; with no animator set, a shake request does nothing.
 */
#include "run/CameraShake.hpp"

void CameraShake::fields(platform::Fields<CameraShake>& f) {
    f("camShake", &CameraShake::camShake);
    f.op("Shake", &CameraShake::Shake);
}

void CameraShake::Shake() {
    if (camShake) camShake->setTrigger("shake");
}
