#pragma once
#include <string>
#include <vector>

#include "platform/services/NotificationRecord.hpp"
#include "platform/services/NotificationService.hpp"

namespace platform {

class Clock;
class Log;

// Notifications in the browser: while the page is open and the player has allowed them, each one
// shows at its time through the page's Notification API (a timer of the page). A closed page fires
// nothing; the game's own countdown shows on return. Every notification is recorded either way.
class BrowserNotifications final : public NotificationService {
public:
    // Fire times are read against `clock`, the game's.
    BrowserNotifications(NotificationRecord record, Log& log, const Clock& clock)
        : record_(std::move(record)), log_(&log), clock_(&clock) {}
    void registerChannel(const NotificationChannel& channel) override;
    void send(const Notification& notification, const std::string& channelId) override;

private:
    NotificationRecord record_;
    Log* log_;
    const Clock* clock_;
    std::vector<std::string> channels_;
};

}  // namespace platform
