#pragma once
#include <filesystem>
#include <string>
#include <vector>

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
    };

    NotificationRecord(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(&log) {}
    // The record's file in a data folder.
    static std::filesystem::path fileIn(const std::filesystem::path& dataDir);

    // Appends one entry; a failure to write is logged, never thrown.
    void add(const std::string& channel, const Notification& notification);
    // Every readable entry in the order scheduled; a broken line is skipped with one log line naming it.
    std::vector<Entry> read() const;
    // The entries as a JSON array of {"channel", "title", "text", "fireTime"}, fireTime as local ISO text.
    static std::string toJson(const std::vector<Entry>& entries);

private:
    std::filesystem::path file_;
    Log* log_;
};

}  // namespace platform
