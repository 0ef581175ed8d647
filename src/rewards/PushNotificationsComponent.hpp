#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The gift's notification: registers its channel and schedules "the gift is ready" three hours on,
// both in the player's language.
class PushNotificationsComponent final : public platform::Component {
public:
    // The wait between sending and firing, in ticks (three hours, whatever the gift's own wait).
    static constexpr uint64_t delayTicks = 3ull * 3600ull * 10'000'000ull;

    static void fields(platform::Fields<PushNotificationsComponent>& f);

    // Schedules the notification for now + three hours.
    void SendNotification();

private:
    void onCreate() override;
};
