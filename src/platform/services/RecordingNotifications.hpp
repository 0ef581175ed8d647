#pragma once
#include <string>
#include <vector>

#include "platform/services/NotificationRecord.hpp"
#include "platform/services/NotificationService.hpp"

namespace platform {

class Log;

// Headless runs: notifications are written to the record and the log, and no real timer is set. A
// channel has one pending notification: a new one replaces it in the record.
class RecordingNotifications final : public NotificationService {
public:
    RecordingNotifications(NotificationRecord record, Log& log) : record_(std::move(record)), log_(&log) {}
    void registerChannel(const NotificationChannel& channel) override;
    void send(const Notification& notification, const std::string& channelId) override;

private:
    NotificationRecord record_;
    Log* log_;
    std::vector<std::string> channels_;
};

}  // namespace platform
