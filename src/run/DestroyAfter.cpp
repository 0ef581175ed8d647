/*
 * Schedules its object's removal at creation, so seconds must have its scene value by then.
 */
#include "run/DestroyAfter.hpp"

#include "platform/core/SceneObject.hpp"

void DestroyAfter::fields(platform::Fields<DestroyAfter>& f) {
    f("seconds", &DestroyAfter::seconds);
}

void DestroyAfter::onCreate() {
    invoke(&DestroyAfter::removeNow, seconds);
}

void DestroyAfter::removeNow() {
    object().remove();
}
