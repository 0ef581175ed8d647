/*
 * Registers the gift's notification channel on creation and, on request, hands the service a
 * notification due a fixed delay after the clock's current time.
 */
#include "rewards/PushNotificationsComponent.hpp"

#include "platform/services/Clock.hpp"
#include "platform/services/NotificationService.hpp"
#include "platform/services/Services.hpp"
#include "settings/CodeTexts.hpp"

namespace {
// Registration and sending must use the same id. In the browser a channel holds one pending timer,
// so sending again replaces the earlier one.
const char* const kChannel = "money";
}

void PushNotificationsComponent::fields(platform::Fields<PushNotificationsComponent>& f) {
    f.op("SendNotification", &PushNotificationsComponent::SendNotification);
}

void PushNotificationsComponent::onCreate() {
    platform::NotificationChannel channel;
    channel.id = kChannel;
    channel.name = CodeTexts::get(*this, "Gift!");
    channel.description = CodeTexts::get(*this, "The gift is ready, take it!");
    channel.importance = 3;
    services().get<platform::NotificationService>().registerChannel(channel);
}

void PushNotificationsComponent::SendNotification() {
    platform::Notification n;
    n.title = CodeTexts::get(*this, "Gift!");
    // Without the exclamation mark of the channel's description, so this is a separate lookup
    // text.
    n.text = CodeTexts::get(*this, "The gift is ready, take it");
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    n.fireTime = services().get<platform::Clock>().now() + delayTicks;
    services().get<platform::NotificationService>().send(n, kChannel);
}
