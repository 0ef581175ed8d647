/*
 * Appends scheduled notifications to a text file and reads them back, one JSON object per line.
 * Each add opens the file anew, so nothing is held between calls, and read parses the whole file
 * again. The fire time is stored twice: as ISO text, which read ignores, and as exact ticks, which
 * it restores. The static toJson works on entries already read and needs no file.
 */
#include "platform/services/NotificationRecord.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.hpp"
#include "platform/services/LocalTime.hpp"

namespace platform {

std::filesystem::path NotificationRecord::fileIn(const std::filesystem::path& dataDir) {
    return dataDir / "notifications.jsonl";
}

void NotificationRecord::add(const std::string& channel, const Notification& n) {
    const nlohmann::json line = {{"channel", channel},       {"title", n.title},
                                 {"text", n.text},           {"smallIcon", n.smallIcon},
                                 {"largeIcon", n.largeIcon}, {"fireTime", LocalTime::toIso(n.fireTime)},
                                 {"fireTicks", n.fireTime}};
    // Append mode leaves earlier lines untouched, and the stream creates the file on first use.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Flushed before the check, since a buffered write can fail only when it reaches the disk.
    out.flush();
    if (!out) log_->error("Notifications: cannot write " + file_.string());
}

std::vector<NotificationRecord::Entry> NotificationRecord::read() const {
    std::vector<Entry> entries;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return entries;  // nothing scheduled yet
    std::string text;
    // Blank lines are counted too, so the number logged matches the line in the file.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        // With exceptions off, bad JSON yields a discarded value, which the is_object test below
        // turns away.
        const auto j = nlohmann::json::parse(text, nullptr, false);
        const auto str = [&j](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
        };
        // Only channel and fireTicks are required, and negative or fractional ticks fail; a
        // missing or non-string title, text or icon becomes an empty string.
        if (!j.is_object() || !j.contains("fireTicks") || !j["fireTicks"].is_number_unsigned() ||
            !j.contains("channel") || !j["channel"].is_string()) {
            log_->error("Notifications: " + file_.string() + " line " + std::to_string(number) +
                        " is not a notification; skipped");
            continue;
        }
        Entry e;
        e.channel = str("channel");
        e.notification.title = str("title");
        e.notification.text = str("text");
        e.notification.smallIcon = str("smallIcon");
        e.notification.largeIcon = str("largeIcon");
        e.notification.fireTime = j["fireTicks"].get<uint64_t>();
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string NotificationRecord::toJson(const std::vector<Entry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entries)
        list.push_back({{"channel", e.channel},
                        {"title", e.notification.title},
                        {"text", e.notification.text},
                        {"fireTime", LocalTime::toIso(e.notification.fireTime)}});
    return list.dump(1);
}

}  // namespace platform
