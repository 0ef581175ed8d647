/*
 * Scales the turn by frame time: 0.5 seconds gives 30 degrees.
 */
#include "run/PlanetRotate.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

void PlanetRotate::frameTick() {
    object().rotate(pRotate * time().deltaTime);
}
