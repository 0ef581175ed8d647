#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "rewards/PushNotificationsComponent.hpp"

// The timed gift on its button: 1000 coins, then locked for msToWait with a countdown.
class Reward final : public platform::Component {
public:
    // Gifts claimed, over all runs; mirrored in "CheckedReward".
    static int picked;

    // The wait between two claims, milliseconds.
    float msToWait = 5000.0f;
    // The countdown; on start, the first text among the button's children.
    platform::Ref<platform::Text> Timer;
    // Schedules the "gift is ready" notification.
    platform::Ref<PushNotificationsComponent> push;

    static void fields(platform::Fields<Reward>& f);

    // Claims the gift.
    void Click();
    // The wait is over (then the timer shows "Ready!").
    bool isReady();
    // The units the countdown writes after its numbers, in the player's language.
    struct Units {
        std::string hours = "h", minutes = "m", seconds = "s";
    };
    // The countdown text for s seconds left: hours, then minutes and seconds as two digits, each
    // followed by its unit and a blank ("2h 05m 09s ").
    static std::string countdownText(float s, const Units& units);

private:
    void onStart() override;
    void frameTick() override;
    // Seconds left of the wait, negative once it is over.
    float secondsLeft() const;

    platform::Ref<platform::Button> RewardButton;
    uint64_t lastOpen = 0;
};
