/*
 * Scales the turn by the frame time, so its speed does not depend on the frame rate.
 */
#include "run/Bird.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

void Bird::frameTick() {
    object().rotate(rotate * time().deltaTime);
}
