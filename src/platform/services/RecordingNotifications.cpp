/*
 * Records notifications without setting a timer. Sending goes through the record, which drops the
 * channel's earlier entry, then to the log.
 */
#include "platform/services/RecordingNotifications.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/services/LocalTime.hpp"

namespace platform {

void RecordingNotifications::registerChannel(const NotificationChannel& channel) {
    // A repeated id is ignored, so each is listed once.
    if (std::find(channels_.begin(), channels_.end(), channel.id) == channels_.end())
        channels_.push_back(channel.id);
}

void RecordingNotifications::send(const Notification& n, const std::string& channelId) {
    // The returned entry is ignored: no timer was set for it here.
    record_.replace(channelId, n);
    log_->info("Notification \"" + n.title + "\" on \"" + channelId + "\" recorded for " +
               LocalTime::toIso(n.fireTime));
}

}  // namespace platform
