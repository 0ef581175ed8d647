#include "run/InvokeStart.hpp"

#include "platform/core/Time.hpp"

namespace {
// Counted per frame tick, not per second: scaled time stands still while the countdown runs.
constexpr float kStep = 0.03f;

void show(const platform::Ref<platform::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void InvokeStart::fields(platform::Fields<InvokeStart>& f) {
    f("text3", &InvokeStart::text3);
    f("text2", &InvokeStart::text2);
    f("text1", &InvokeStart::text1);
    f("timer", &InvokeStart::timer);
}

void InvokeStart::onStart() {
    show(text3, true);
}

void InvokeStart::frameTick() {
    time().scale = 0.0f;
    // A pause stops the count too: the player resumes into the rest of the countdown.
    if (time().paused) return;
    if (timer > 2.0f && timer <= 3.0f) {
        timer -= kStep;
    } else if (timer > 1.0f && timer <= 2.0f) {
        show(text3, false);
        show(text2, true);
        timer -= kStep;
    } else if (timer > 0.0f && timer <= 1.0f) {
        show(text2, false);
        show(text1, true);
        timer -= kStep;
    } else if (timer <= 0.0f) {
        show(text1, false);
        time().scale = 1.0f;
        object().setActive(false);
    }
}
