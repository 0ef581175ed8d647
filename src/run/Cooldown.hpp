#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Image.hpp"

// The revive offer's countdown ring; once it runs out or a revive happens, the final page replaces
// the offer for the rest of the scene.
class Cooldown final : public platform::Component {
public:
    // Element 0 is the revive offer, element 1 the page that replaces it.
    std::array<platform::Ref<platform::SceneObject>, 2> pages;
    // The countdown ring (fill 1 is full).
    platform::Ref<platform::Image> rebirth;
    // Countdown length plus 0.5, seconds: a full ring empties in cooldown - 0.5 seconds.
    float cooldown = 0.0f;
    // The ring is counting down.
    bool isCooldown = false;
    // A revive has happened in this scene.
    bool revived = false;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<Cooldown>& f);

    // Takes one second's share off the ring at once.
    void Fill();

private:
    void onStart() override;
    void onShow() override;
    void frameTick() override;
    void showFinalPage();
    // Share of the ring per second of game time (0 when the length leaves no time to count).
    float ratePerSecond() const;
};
