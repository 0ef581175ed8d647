// The record of scheduled notifications and the desktop backend's command.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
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
// The fire time is in LocalTime ticks, so gift(fire + 1) is one tick later, far less than a
// second.
Notification gift(uint64_t fire) {
    return Notification{"Gift!", "The gift is ready, take it", "small_icon", "large_icon", fire};
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so pass a literal or a text that outlives the object.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv() runs, because that call may invalidate the
        // pointer getenv() returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Puts the earlier value back so later tests in the same process see their usual environment;
    // with an empty old_ the variable is removed.
    ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};
}  // namespace

TEST(NotificationRecordTest, AChannelKeepsOnePendingEntryPastOnesGoAndBrokenLinesAreSkipped) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    const auto file = NotificationRecord::fileIn(dir.path());
    uint64_t now = LocalTime::fromCivil(2026, 6, 1, 12, 0, 0);
    // The clock reads the local variable by reference, so the test moves time on just by assigning
    // to now.
    NotificationRecord record(file, log, [&now] { return now; });
    EXPECT_TRUE(record.read().empty());  // nothing scheduled yet: no file, no complaint
    const uint64_t fire = LocalTime::fromCivil(2026, 6, 1, 15, 0, 1);
    // An empty result means that no pending entry was displaced and no timer has to be stopped.
    EXPECT_FALSE(record.replace("money", gift(fire), "unit-1"));
    EXPECT_FALSE(record.replace("other", gift(fire + 5)));
    std::ofstream(file, std::ios::app) << "{ not json\n"
                                       << R"({"channel": "money", "fireTicks": -3})"
                                       << "\n";
    const auto replaced = record.replace("money", gift(fire + 1), "unit-2");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->unit, "unit-1") << "its timer is to be stopped";
    EXPECT_TRUE(log.contains("line 3 is not a notification"));
    EXPECT_TRUE(log.contains("line 4 is not a notification"));

    // A second record on the same file shows that the state is kept on disk and not in the first
    // object.
    const auto entries = NotificationRecord(file, log).read();
    // Four lines and one replacement leave two entries: the broken lines were dropped in the
    // rewrite, and "money" moved to the end because its new entry is added last.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].channel, "other");
    EXPECT_EQ(entries[1].channel, "money");
    EXPECT_EQ(entries[1].notification.title, "Gift!");
    EXPECT_EQ(entries[1].notification.largeIcon, "large_icon");
    EXPECT_EQ(entries[1].notification.fireTime, fire + 1);
    EXPECT_EQ(entries[1].unit, "unit-2");
    // Reading and writing for the owner and nothing for anyone else, so other users of the machine
    // cannot read the texts.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Once their time has passed, entries go with the next write; a shown one is not "replaced".
    now = fire + 2;
    // At fire + 2 the "money" entry for fire + 1 has passed, so nothing is handed back. "other" is
    // due at fire + 5 and stays, which gives two entries again.
    EXPECT_FALSE(record.replace("money", gift(fire + 100)));
    const auto later = NotificationRecord(file, log).read();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].channel, "other");
    EXPECT_EQ(later[1].notification.fireTime, fire + 100);
    now = fire + 200;
    record.replace("bell", gift(fire + 300));
    // At fire + 200 both "other" (fire + 5) and "money" (fire + 100) are past, so writing "bell"
    // leaves it alone in the file.
    EXPECT_EQ(NotificationRecord(file, log).read().size(), 1u);

    // The listing leaves out the icons and the unit. The entry's time is 15:00:01 plus one tick,
    // and the text drops the part of a second.
    const auto listed = nlohmann::json::parse(NotificationRecord::toJson({entries[1]}));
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
    // A file written by the test is not executable by itself, and a program without that
    // permission would not count as found on PATH.
    std::filesystem::permissions(dir.path() / "bin" / "systemd-run", std::filesystem::perms::owner_all);
    std::filesystem::permissions(dir.path() / "bin" / "notify-send", std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", (dir.path() / "bin").string());
    dir.write("icons/large_icon.svg", "<svg/>");
    platform::SystemdNotifications service(NotificationRecord(dir.path() / "n.jsonl", log), log,
                                           dir.path() / "icons");

    auto n = gift(LocalTime::fromCivil(2026, 6, 1, 15, 0, 1));
    n.text = "$(touch x); 'quoted' text";  // reaches notify-send as one argument, untouched
    // command() builds the argument list without running it, so the texts can be checked word for
    // word.
    const auto cmd = service.command(n, "orbit-hop-money-1");
    // The checks below count back from the end; with a shorter list the unsigned subtraction would
    // wrap round.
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
    // The two dashes end the options, so a title or text that starts with a dash is still taken as
    // text.
    EXPECT_EQ(cmd[cmd.size() - 3], "--");
    EXPECT_EQ(cmd[cmd.size() - 2], "Gift!");
    EXPECT_EQ(cmd.back(), n.text);
}

TEST(SystemdNotificationsTest, ANewNotificationOnAChannelStopsTheTimerOfTheOneItReplaces) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    // Stand-ins that write down how they were called.
    const auto calls = dir.path() / "calls.txt";
    // Each script appends its own name and arguments as one line. PATH is about to be narrowed,
    // which is fine because echo is built into the shell.
    for (const char* program : {"systemd-run", "notify-send", "systemctl"}) {
        const auto file =
            dir.write(std::string("bin/") + program,
                      "#!/bin/sh\necho " + std::string(program) + " \"$@\" >> '" + calls.string() + "'\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    // Together with XDG_RUNTIME_DIR below, this file makes it look as if the user's systemd
    // manager were running.
    dir.write("run/systemd/private", "");
    ScopedEnv path("PATH", (dir.path() / "bin").string());
    ScopedEnv runtime("XDG_RUNTIME_DIR", (dir.path() / "run").string());
    // Far enough ahead that the entry is still pending by the real date when the file is read back
    // at the end.
    const uint64_t fire = LocalTime::fromCivil(10000, 1, 1, 9, 30, 0);
    {
        // A clock fixed at zero keeps the first entry pending, so the second send has something to
        // replace.
        platform::SystemdNotifications service(
            NotificationRecord(dir.path() / "n.jsonl", log, [] { return uint64_t{0}; }), log, dir.path());
        service.send(gift(fire), "money");
        service.send(gift(fire + 1), "money");
    }  // waits for the stand-ins
    std::ifstream in(calls);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The stand-ins run side by side: their lines come in any order.
    std::sort(lines.begin(), lines.end());
    // Two timers started and one stopped; the first send replaces nothing, so it stops nothing.
    ASSERT_EQ(lines.size(), 3u);
    // The process id and a count from 1 make up the name, so two running games do not use the same
    // unit.
    const std::string first = "orbit-hop-money-" + std::to_string(::getpid()) + "-1";
    EXPECT_EQ(lines[0], "systemctl --user --quiet stop " + first + ".timer");
    // The space after the name keeps "-1" from also matching "-10".
    EXPECT_NE(lines[1].find("--unit=" + first + " "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("--on-calendar=10000-01-01 09:30:00 "), std::string::npos)
        << "a five-digit year is still a calendar time: " << lines[1];
    EXPECT_NE(lines[2].find("--unit=orbit-hop-money-" + std::to_string(::getpid()) + "-2 "),
              std::string::npos)
        << lines[2];
    const auto entries = NotificationRecord(dir.path() / "n.jsonl", log).read();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].notification.fireTime, fire + 1);
}

TEST(SystemdNotificationsTest, WithoutAUserManagerItSaysSoOnceAndStillRecords) {
    testing_support::TempDir dir;
    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    // The directory does not exist, so no program at all can be found.
    ScopedEnv path("PATH", (dir.path() / "empty").string());
    {
        platform::SystemdNotifications service(NotificationRecord(dir.path() / "n.jsonl", log), log,
                                               dir.path());
        service.send(gift(1000), "money");
        service.send(gift(2000), "money");
    }
    int told = 0;
    // The comparison adds 1 for each matching line. Two sends have to yield one message, so the
    // second must not repeat it.
    for (const auto& line : log.captured()) told += line.text.find("no systemd-run") != std::string::npos;
    EXPECT_EQ(told, 1);
    // These fire times lie just after tick zero, so the clock is held at zero to keep the entry
    // from counting as past.
    EXPECT_EQ(NotificationRecord(dir.path() / "n.jsonl", log, [] { return uint64_t{0}; }).read().size(), 1u);
}
