#include "run/InvokeStart.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"

namespace {
// Counted per frame tick, not per second: scaled time stands still while the countdown runs.
constexpr float kStep = 0.03f;
// After a pause the player only needs to find the character again: 3, 2, 1 in one second.
constexpr float kResumeStep = 0.05f;

void show(const platform::Ref<platform::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

int InvokeStart::quickStartScene = -1;

void InvokeStart::fields(platform::Fields<InvokeStart>& f) {
    f("text3", &InvokeStart::text3);
    f("text2", &InvokeStart::text2);
    f("text1", &InvokeStart::text1);
    f("timer", &InvokeStart::timer);
    f.op("Resume", &InvokeStart::Resume);
}

void InvokeStart::Resume() {
    if (object().activeSelf()) return;
    timer = 3.0f;
    step_ = kResumeStep;
    hidden_ = false;
    time().scale = 0.0f;
    object().setActive(true);
    showOnly(text3);
}

const platform::Ref<platform::SceneObject>& InvokeStart::figureNow() const {
    if (timer > 2.0f) return text3;
    return timer > 1.0f ? text2 : text1;
}

void InvokeStart::showOnly(const platform::Ref<platform::SceneObject>& figure) {
    for (const auto* f : {&text3, &text2, &text1}) show(*f, f == &figure);
}

void InvokeStart::onStart() {
    step_ = quickStartScene >= 0 && quickStartScene == scene().index() ? kResumeStep : kStep;
    quickStartScene = -1;
    show(text3, true);
}

void InvokeStart::frameTick() {
    time().scale = 0.0f;
    // A pause stops the count too: the player resumes into the rest of the countdown. Its figure
    // would peek out from behind the pause panel.
    if (time().paused) {
        if (!hidden_ && timer > 0.0f && timer <= 3.0f) showOnly({});
        hidden_ = true;
        return;
    }
    if (hidden_ && timer > 0.0f && timer <= 3.0f) showOnly(figureNow());
    hidden_ = false;
    if (timer > 2.0f && timer <= 3.0f) {
        timer -= step_;
    } else if (timer > 1.0f && timer <= 2.0f) {
        show(text3, false);
        show(text2, true);
        timer -= step_;
    } else if (timer > 0.0f && timer <= 1.0f) {
        show(text2, false);
        show(text1, true);
        timer -= step_;
    } else if (timer <= 0.0f) {
        show(text1, false);
        time().scale = 1.0f;
        object().setActive(false);
    }
}
