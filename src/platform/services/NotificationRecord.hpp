#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/LocalTime.hpp"
#include "platform/services/Notification.hpp"

namespace platform {

class Log;

// The notifications the game has scheduled, one JSON object a line in a file of the data folder,
// so that they can be listed while the game is closed. It lives beside the save, not in it:
// erasing the saved state leaves it alone.
class NotificationRecord {
public:
    struct Entry {
        std::string channel;
        Notification notification;
        std::string unit;  // the system timer that fires it, when there is one
    };

    // `now` gives the clock's time in LocalTime ticks: entries whose time has come are pruned.
    NotificationRecord(std::filesystem::path file, Log& log, std::function<uint64_t()> now = LocalTime::now)
        : file_(std::move(file)), log_(&log), now_(std::move(now)) {}
    // The record's file in a data folder.
    static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

    // Makes `notification` the one pending on `channel`: the file keeps the other channels' pending
    // entries and this one, and nothing whose time has passed. The entry it replaces, if one was
    // still pending (its timer is to be stopped). The file is the user's alone (0600), written whole
    // and moved into place; a failure to write is logged, never thrown.
    std::optional<Entry> replace(const std::string& channel, const Notification& notification,
                                 const std::string& unit = {});
    // Every readable entry in the order scheduled; a broken line is skipped with one log line naming it.
    std::vector<Entry> read() const;
    // The entries as a JSON array of {"channel", "title", "text", "fireTime"}, fireTime as local ISO text.
    static std::string toJson(const std::vector<Entry>& entries);

private:
    std::filesystem::path file_;
    Log* log_;
    std::function<uint64_t()> now_;
};

}  // namespace platform
