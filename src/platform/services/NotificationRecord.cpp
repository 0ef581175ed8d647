/*
 * Keeps the pending notifications in a text file, one JSON object per line. Replacing an entry
 * reads the whole file back, filters it, and writes the result to a second file that is then
 * renamed over the first. No entries are cached between calls, so the file is the only state.
 */
#include "platform/services/NotificationRecord.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.hpp"
#include "platform/services/LocalTime.hpp"

namespace platform {

std::filesystem::path NotificationRecord::fileIn(const std::filesystem::path& dataDir) {
    return dataDir / "notifications.jsonl";
}

std::optional<NotificationRecord::Entry> NotificationRecord::replace(const std::string& channel,
                                                                     const Notification& n,
                                                                     const std::string& unit) {
    // Read once, so that all entries are judged against the same moment.
    const uint64_t now = now_();
    std::optional<Entry> replaced;
    std::string text;
    const auto line = [&text](const Entry& e) {
        // read() takes the time back from fireTicks; fireTime is the readable form, cut to whole
        // seconds.
        nlohmann::json j = {{"channel", e.channel},
                            {"title", e.notification.title},
                            {"text", e.notification.text},
                            {"smallIcon", e.notification.smallIcon},
                            {"largeIcon", e.notification.largeIcon},
                            {"fireTime", LocalTime::toIso(e.notification.fireTime)},
                            {"fireTicks", e.notification.fireTime}};
        if (!e.unit.empty()) j["unit"] = e.unit;
        // Invalid UTF-8 is replaced where dump() would otherwise throw. Line breaks inside strings
        // come out escaped, so an entry stays on one line.
        text += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    };
    for (auto& e : read()) {
        // With now at 1000, an entry for 1000 is dropped and one for 1001 kept. This test comes
        // first, so an expired entry on the same channel is not returned as replaced.
        if (e.notification.fireTime <= now) continue;  // shown already, or due this moment
        if (e.channel == channel)
            replaced = std::move(e);
        else
            line(e);
    }
    line(Entry{channel, n, unit});

    // Written beside it and moved over it, so that a crash leaves the old record or the new one.
    const std::filesystem::path fresh = file_.string() + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The mode given to open() counts only when the file is created; fchmod() also covers one left
    // by an earlier run.
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        // A write may take only part: after 300 of 500 bytes, the next starts at 300 with 200 to
        // go.
        const ssize_t w = ::write(fd, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR) continue;
        ok = w > 0;
        if (ok) done += static_cast<size_t>(w);
    }
    // close() stands first in the condition so that it runs even after a failed write; its own
    // error also stops the rename.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(fresh, file_, ec);
    if (!ok || ec) {
        std::filesystem::remove(fresh, ec);
        log_->error("Notifications: cannot write " + file_.string());
    }
    return replaced;
}

std::vector<NotificationRecord::Entry> NotificationRecord::read() const {
    std::vector<Entry> entries;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return entries;  // nothing scheduled yet
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        // With exceptions off, bad text gives a discarded value, which is_object() rejects below.
        const auto j = nlohmann::json::parse(text, nullptr, false);
        const auto str = [&j](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
        };
        // The order matters: each key must be known to exist before [] reads it, as j is const.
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
        e.unit = str("unit");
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
