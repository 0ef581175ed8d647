// The record of scheduled notifications and the desktop backend's command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/Log.hpp"
#include "platform/services/LocalTime.hpp"
#include "platform/services/NotificationRecord.hpp"
#include "platform/services/SystemdNotifications.hpp"
#include "support/TestGame.hpp"

using platform::LocalTime;
using platform::Notification;
using platform::NotificationRecord;

namespace {
Notification gift(uint64_t fire) {
    // The icons are bare names without folder or extension. The systemd test below expects the
    // large one to be turned into the path of an svg file.
    return Notification{"Gift!", "The gift is ready, take it", "small_icon", "large_icon", fire};
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the pointer to the name without copying it, so the name must outlive the object, as a
    // string literal does.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, because the text that getenv returns may
        // change once the variable is set.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};
}  // namespace

TEST(NotificationRecordTest, EntriesSurviveInTheirFileAndBrokenLinesAreSkipped) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    const auto file = NotificationRecord::fileIn(dir.path());
    NotificationRecord record(file, log);
    EXPECT_TRUE(record.read().empty());  // nothing scheduled yet: no file, no complaint
    const uint64_t fire = LocalTime::fromCivil(2026, 6, 1, 15, 0, 1);
    record.add("money", gift(fire));
    std::ofstream(file, std::ios::app) << "{ not json\n"
                                       << R"({"channel": "money", "fireTicks": -3})"
                                       << "\n";
    record.add("money", gift(fire + 1));

    // A new record object does the reading, so the entries can come from nowhere but the file.
    const auto entries = NotificationRecord(file, log).read();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].channel, "money");
    EXPECT_EQ(entries[0].notification.title, "Gift!");
    EXPECT_EQ(entries[0].notification.largeIcon, "large_icon");
    EXPECT_EQ(entries[1].notification.fireTime, fire + 1);
    EXPECT_TRUE(log.contains("line 2 is not a notification"));
    EXPECT_TRUE(log.contains("line 3 is not a notification"));

    // The listing leaves the icons out and writes the time as text, not as ticks. Parsing both
    // sides keeps spacing and key order out of the comparison.
    const auto listed = nlohmann::json::parse(NotificationRecord::toJson({entries[0]}));
    EXPECT_EQ(listed, nlohmann::json::parse(R"([{"channel": "money", "title": "Gift!",
        "text": "The gift is ready, take it", "fireTime": "2026-06-01T15:00:01"}])"));
}

TEST(SystemdNotificationsTest, EachNotificationIsOneTransientTimerWithItsTextsAsArguments) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    // Stand-in programs on PATH, so that the test sees the command without starting anything real.
    dir.write("bin/systemd-run", "#!/bin/sh\nexit 0\n");
    dir.write("bin/notify-send", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir.path() / "bin" / "systemd-run", std::filesystem::perms::owner_all);
    std::filesystem::permissions(dir.path() / "bin" / "notify-send", std::filesystem::perms::owner_all);
    // PATH holds this one folder and nothing else, so the machine's own programs cannot be picked
    // up. It is set before the service is built, in case the lookup happens there.
    ScopedEnv path("PATH", (dir.path() / "bin").string());
    // The icon has to exist under the service's icon folder for the name "large_icon" to lead to a
    // real file.
    dir.write("icons/large_icon.svg", "<svg/>");
    platform::SystemdNotifications service(NotificationRecord(dir.path() / "n.jsonl", log), log,
                                           dir.path() / "icons");

    auto n = gift(LocalTime::fromCivil(2026, 6, 1, 15, 0, 1));
    n.text = "$(touch x); 'quoted' text";  // reaches notify-send as one argument, untouched
    const auto cmd = service.command(n, "orbit-hop-money-1");
    // Guards the indexing below. The size is unsigned, so cmd.size() - 3 on a shorter list would
    // wrap round to a huge index.
    ASSERT_GE(cmd.size(), 4u);
    EXPECT_EQ(cmd[0], (dir.path() / "bin" / "systemd-run").string());
    const auto has = [&cmd](const std::string& a) {
        return std::find(cmd.begin(), cmd.end(), a) != cmd.end();
    };
    EXPECT_TRUE(has("--user"));
    EXPECT_TRUE(has("--unit=orbit-hop-money-1"));
    EXPECT_TRUE(
        has("--on-calendar=2026-06-01 15:00:01"));  // local time, as systemd reads a bare calendar time
    EXPECT_TRUE(has((dir.path() / "bin" / "notify-send").string()));
    EXPECT_TRUE(has("--icon=" + (dir.path() / "icons" / "large_icon.svg").string()));
    // The double dash ends the options, so a title or text that starts with a dash is still taken
    // as text.
    EXPECT_EQ(cmd[cmd.size() - 3], "--");
    EXPECT_EQ(cmd[cmd.size() - 2], "Gift!");
    EXPECT_EQ(cmd.back(), n.text);
}

TEST(SystemdNotificationsTest, WithoutAUserManagerItSaysSoOnceAndStillRecords) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    // The folder is never created, so no program can be found through PATH.
    ScopedEnv path("PATH", (dir.path() / "empty").string());
    {
        platform::SystemdNotifications service(NotificationRecord(dir.path() / "n.jsonl", log), log,
                                               dir.path());
        service.send(gift(1000), "money");
        // The second send must add a record but no second message, which the counts of 1 and 2
        // below tell apart.
        service.send(gift(2000), "money");
    }
    int told = 0;
    // Each comparison adds 0 or 1, so told ends up as the number of lines with the message.
    for (const auto& line : log.captured()) told += line.text.find("no systemd-run") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_EQ(NotificationRecord(dir.path() / "n.jsonl", log).read().size(), 2u);
}
