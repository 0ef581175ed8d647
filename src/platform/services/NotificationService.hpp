#pragma once
#include <string>

#include "platform/services/Notification.hpp"
#include "platform/services/NotificationChannel.hpp"

namespace platform {

// The device's local notifications: they fire at their time whether the game runs or not.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Makes the channel known to the system (again: no harm).
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on the channel `channelId` for its fire time, in place of the one still
    // pending on that channel, if any: a channel has at most one pending notification.
    virtual void send(const Notification& notification, const std::string& channelId) = 0;

    // Does nothing: used when none is registered.
    static NotificationService& null();
};

}  // namespace platform
