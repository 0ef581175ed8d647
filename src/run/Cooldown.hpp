#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

// The revive offer's countdown ring; once it runs out, a revive happens or the player declines,
// the final page replaces the offer for the rest of the scene. While the offer shows, a tap beside
// its buttons, Space, Return or the back key declines it; on the final page Space or Return
// presses `restart`. Neither key works before the panel has been up for kKeyGuard seconds, so a
// player still pressing jump as the character dies keeps the offer.
class Cooldown final : public platform::Component {
public:
    // Seconds of real time from the panel showing until keys and taps beside the buttons act.
    static constexpr float kKeyGuard = 0.3f;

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
    // The player turned the offer down.
    bool declined = false;
    // The final page's button that starts the run again; may be empty.
    platform::Ref<platform::Button> restart;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<Cooldown>& f);

    // Takes one second's share off the ring at once.
    void Fill();
    // Turns the offer down: the final page shows at once; the ring no longer matters.
    void Decline();
    // Says that the run starts again from here, so its countdown is the short one (bound before
    // the restart button's load).
    void QuickRestart();

private:
    void onStart() override;
    void onShow() override;
    void frameTick() override;
    void showFinalPage();
    // Keys and taps of this frame: declining on the offer, restarting on the final page.
    void playerInput();
    // The pointer went down on one of the offer's buttons (also a greyed-out one).
    bool onOfferButton() const;
    // Share of the ring per second of game time (0 when the length leaves no time to count).
    float ratePerSecond() const;

    float shownFor_ = 0.0f;  // real seconds since the panel showed
};
