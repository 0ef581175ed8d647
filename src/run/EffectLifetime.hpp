#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Removes a spawned effect's object a fixed time after it is shown. Unlike the jump effect it
// draws no random number, so effects that only decorate leave the run's random sequence alone.
class EffectLifetime final : public platform::Component {
public:
    // Seconds of scaled time the effect lives.
    float seconds = 0.5f;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<EffectLifetime>& f);

    // Removes the effect's object.
    void Hide();

private:
    void onShow() override;
};
