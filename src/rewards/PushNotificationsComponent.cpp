#include "rewards/PushNotificationsComponent.hpp"

#include "platform/services/Clock.hpp"
#include "platform/services/NotificationService.hpp"
#include "platform/services/Services.hpp"
#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

namespace {
const char* const kChannel = "money";

struct Words {
    const char* title;
    const char* text;
    const char* channelDescription;
};
constexpr Words kEnglish{"Gift!", "The gift is ready, take it", "The gift is ready, take it!"};
constexpr Words kRussian{"Подарок!", "Подарок готов, забери его", "Подарок готов, забери его!"};

const Words& wordsFor(const platform::Store& store) {
    return store.getString(keys::Language) == "Ru" ? kRussian : kEnglish;
}
}  // namespace

void PushNotificationsComponent::fields(platform::Fields<PushNotificationsComponent>& f) {
    f.op("SendNotification", &PushNotificationsComponent::SendNotification);
}

void PushNotificationsComponent::onCreate() {
    platform::NotificationChannel channel;
    channel.id = kChannel;
    const Words& words = wordsFor(store());
    channel.name = words.title;
    channel.description = words.channelDescription;
    channel.importance = 3;
    services().get<platform::NotificationService>().registerChannel(channel);
}

void PushNotificationsComponent::SendNotification() {
    platform::Notification n;
    // In the language the player reads when sending, as the notification fires later, with the
    // game closed.
    const Words& words = wordsFor(store());
    n.title = words.title;
    n.text = words.text;
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    n.fireTime = services().get<platform::Clock>().now() + delayTicks;
    services().get<platform::NotificationService>().send(n, kChannel);
}
