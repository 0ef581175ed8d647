#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Slider.hpp"

// The stage's progress slider: one step per piece change, at most 10 over its starting value.
class ProgressBar final : public platform::Component {
public:
    // The live progress bar (the last one created).
    static platform::InstanceSlot<ProgressBar> Instance;

    // The slider of the own object, taken on create.
    platform::Ref<platform::Slider> slider;
    // The slider may still be advanced while its value is below this.
    float targetProgress = 0.0f;

    // Lists the operations scene data may call.
    static void fields(platform::Fields<ProgressBar>& f);

    // Adds FillSpeed to the slider while it is below the target.
    void SetValue(int FillSpeed);
    // Moves the target to newProgress above the slider's current value.
    void IncrementProgress(float newProgress);

private:
    void onCreate() override;
    void onStart() override;
};
