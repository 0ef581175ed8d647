/*
 * Advances a slider in steps requested from outside until it reaches a target. The slider is
 * looked up on create because the first target is derived from its value on start.
 */
#include "run/ProgressBar.hpp"

#include "platform/core/SceneObject.hpp"

platform::InstanceSlot<ProgressBar> ProgressBar::Instance;

void ProgressBar::fields(platform::Fields<ProgressBar>& f) {
    f.op("SetValue", &ProgressBar::SetValue);
    f.op("IncrementProgress", &ProgressBar::IncrementProgress);
}

void ProgressBar::onCreate() {
    Instance.set(this);
    slider.reset(object().get<platform::Slider>());
}

void ProgressBar::onStart() {
    if (slider) targetProgress = slider->value + 10.0f;
}

void ProgressBar::SetValue(int FillSpeed) {
    // From 0 with a target of 10, steps of 1 end once the slider reads 10.
    if (slider && slider->value < targetProgress)
        slider->setValue(slider->value + static_cast<float>(FillSpeed));
}

void ProgressBar::IncrementProgress(float newProgress) {
    if (slider) targetProgress = slider->value + newProgress;
}
