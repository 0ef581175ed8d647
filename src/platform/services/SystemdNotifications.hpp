#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/NotificationRecord.hpp"
#include "platform/services/NotificationService.hpp"

namespace platform {

class Log;

// Desktop notifications on Linux: each one becomes a transient systemd user timer that runs the
// desktop notifier at its fire time, so it arrives while the game is closed; a channel has one
// pending notification, so a new one stops the timer of the one it replaces. The programs are
// started with an argument vector, never through a shell. Without a user manager or the programs,
// it says so once in the log and only records. Every notification is recorded either way.
class SystemdNotifications final : public NotificationService {
public:
    // Icons are looked up as iconDir/<name>.svg; a missing file passes the bare name on.
    SystemdNotifications(NotificationRecord record, Log& log, std::filesystem::path iconDir);
    // Waits for the scheduler processes still running (they finish within milliseconds).
    ~SystemdNotifications() override;
    SystemdNotifications(const SystemdNotifications&) = delete;
    SystemdNotifications& operator=(const SystemdNotifications&) = delete;

    void registerChannel(const NotificationChannel& channel) override;
    void send(const Notification& notification, const std::string& channelId) override;

    // The systemd-run command for one notification (argv[0] is the program path).
    std::vector<std::string> command(const Notification& notification, const std::string& unitName) const;

private:
    // Starts a program with an argument vector; false (logged) when it cannot be started.
    bool start(const std::vector<std::string>& args);
    // Collects finished scheduler processes; `block` waits for all of them.
    void reap(bool block);

    NotificationRecord record_;
    Log* log_;
    std::filesystem::path iconDir_;
    std::string appName_ = "Orbit Hop";
    std::filesystem::path systemdRun_, notifySend_, systemctl_;
    std::string unavailable_;  // why timers cannot be set, empty when they can
    bool toldUnavailable_ = false;
    int sent_ = 0;
    std::vector<pid_t> running_;
};

}  // namespace platform
