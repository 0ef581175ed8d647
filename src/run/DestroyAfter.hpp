#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Removes a spawned effect (the rising coin, a pickup's sound) once it has played out. Unlike the
// jump effect it draws no random pitch, so pickups leave the run's random sequence alone.
class DestroyAfter final : public platform::Component {
public:
    float seconds = 1.0f;  // of scaled time after the object is first shown

    static void fields(platform::Fields<DestroyAfter>& f);

private:
    void onCreate() override;
    void removeNow();
};
