/*
 * Registers a notification channel when created and later sends the gift's notification to it,
 * timed by the platform clock.
 */
#include "rewards/PushNotificationsComponent.hpp"

#include "platform/services/Clock.hpp"
#include "platform/services/NotificationService.hpp"
#include "platform/services/Services.hpp"

namespace {
// Shared by registration and sending; the two must name the same channel id.
const char* const kChannel = "money";
}

void PushNotificationsComponent::fields(platform::Fields<PushNotificationsComponent>& f) {
    f.op("SendNotification", &PushNotificationsComponent::SendNotification);
}

void PushNotificationsComponent::onCreate() {
    platform::NotificationChannel channel;
    channel.id = kChannel;
    channel.name = "Gift!";
    channel.description = "The gift is ready, take it!";
    channel.importance = 3;
    services().get<platform::NotificationService>().registerChannel(channel);
}

void PushNotificationsComponent::SendNotification() {
    platform::Notification n;
    n.title = "Gift!";
    n.text = "The gift is ready, take it";
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    // A fire time is an absolute clock value, not a delay: 3 * 3600 * 10,000,000 = 108,000,000,000
    // ticks are added to the current time.
    n.fireTime = services().get<platform::Clock>().now() + delayTicks;
    services().get<platform::NotificationService>().send(n, kChannel);
}
