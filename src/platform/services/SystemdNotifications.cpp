/*
 * Turns each notification into a child process that asks systemd to set a timer, without the game
 * waiting for the answer. The constructor finds the programs and decides once whether timers can
 * be set. After that, send() records the notification, stops the timer it replaces and starts the
 * command that command() builds. start() returns as soon as the child runs and keeps its pid in
 * running_; the exit status is read later by reap(), on the next send that can schedule or in the
 * destructor.
 */
#include "platform/services/SystemdNotifications.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include "platform/log/Log.hpp"
#include "platform/services/LocalTime.hpp"

// Handed on to the children, which need variables such as XDG_RUNTIME_DIR to reach the user
// manager.
extern char** environ;

namespace platform {

namespace {
// The first executable `program` on PATH, or empty.
std::filesystem::path findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets a trailing colon through: for "/bin:" the second round starts at 5, the length,
    // where substr still gives an empty string rather than throwing.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // To a shell an empty entry means the current directory; here it is skipped.
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}
}  // namespace

SystemdNotifications::SystemdNotifications(NotificationRecord record, Log& log, std::filesystem::path iconDir)
    : record_(std::move(record)), log_(&log), iconDir_(std::move(iconDir)) {
    systemdRun_ = findProgram("systemd-run");
    systemctl_ = findProgram("systemctl");
    notifySend_ = findProgram("notify-send");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // A missing systemctl does not count here: timers can still be set, only not stopped. With
    // `ec`, a failing exists() reads as false instead of throwing.
    if (systemdRun_.empty())
        unavailable_ = "no systemd-run";
    else if (notifySend_.empty())
        unavailable_ = "no notify-send";
    else if (!runtime || !std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec))
        unavailable_ = "no systemd user manager";
}

SystemdNotifications::~SystemdNotifications() {
    // Failures of the last children are logged here, so the Log must outlive this object.
    reap(true);
}

void SystemdNotifications::registerChannel(const NotificationChannel&) {
    // A desktop notifier has no channels; the channel id travels with each recorded notification.
}

std::vector<std::string> SystemdNotifications::command(const Notification& n,
                                                       const std::string& unitName) const {
    // systemd reads a calendar time without a zone as local time, which is what the ticks are.
    std::string when = LocalTime::toIso(n.fireTime);
    // The date is as long as its year (10000-01-01 is a date too); the time follows the 'T'.
    when[when.find('T')] = ' ';
    std::error_code ec;
    const std::filesystem::path icon = iconDir_ / (n.largeIcon + ".svg");
    const std::string iconArg = std::filesystem::exists(icon, ec) ? icon.string() : n.largeIcon;
    // Options up to the notifier's path are for systemd-run, the rest is the notifier's own
    // command line. There "--" ends the options, so a title like "-50% today" is not taken for
    // one.
    return {systemdRun_.string(),
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unitName,
            "--on-calendar=" + when,
            "--timer-property=AccuracySec=1s",
            notifySend_.string(),
            "--app-name=" + appName_,
            "--icon=" + iconArg,
            "--",
            n.title,
            n.text};
}

void SystemdNotifications::send(const Notification& n, const std::string& channelId) {
    // Recorded without a unit name, as there is no timer to stop later.
    if (!unavailable_.empty()) {
        record_.replace(channelId, n);
        if (!toldUnavailable_)
            log_->info("Notifications: " + unavailable_ +
                       ", so they are recorded but the system will not show them");
        toldUnavailable_ = true;
        return;
    }
    // Collects earlier children without waiting, so finished ones do not pile up as zombies.
    reap(false);
    // Timers outlive the process, so the counter alone could repeat a name from an earlier run;
    // the pid tells runs apart. The first send on channel "daily" in process 4242 gives
    // orbit-hop-daily-4242-1.
    const std::string unit =
        "orbit-hop-" + channelId + "-" + std::to_string(::getpid()) + "-" + std::to_string(++sent_);
    // One pending notification a channel: the timer of the one this replaces goes first.
    if (const auto replaced = record_.replace(channelId, n, unit); replaced && !replaced->unit.empty()) {
        if (systemctl_.empty())
            log_->error("Notifications: no systemctl to stop " + replaced->unit +
                        ".timer, which this one replaces");
        else if (start({systemctl_.string(), "--user", "--quiet", "stop", replaced->unit + ".timer"}))
            log_->info("Notification timer " + replaced->unit + " stopped: " + unit + " replaces it");
    }
    if (start(command(n, unit)))
        log_->info("Notification \"" + n.title + "\" scheduled as " + unit + " for " +
                   LocalTime::toIso(n.fireTime));
}

bool SystemdNotifications::start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from `args`, which outlives the call; posix_spawn does not change the
    // strings.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, hence the full paths from findProgram. It returns the
    // error number itself rather than setting errno.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log_->error("Notifications: cannot start " + args[0] + " (error " + std::to_string(rc) + ")");
        return false;
    }
    running_.push_back(pid);
    return true;
}

void SystemdNotifications::reap(bool block) {
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t done = ::waitpid(*it, &status, block ? 0 : WNOHANG);
        // Zero comes only with WNOHANG and means still running, so the pid stays for a later call.
        if (done == 0) {
            ++it;
            continue;
        }
        // `status` is the raw wait status: an exit code of 1 is logged as 256. When waitpid itself
        // fails, the pid is dropped without a message.
        if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log_->error("Notifications: systemd did not set or stop a timer (status " +
                        std::to_string(status) + ")");
        it = running_.erase(it);
    }
}

}  // namespace platform
