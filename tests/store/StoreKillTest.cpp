#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/store/Store.hpp"
#include "store/RawDb.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace std::chrono_literals;
using platform::Store;
using platform::StoreOptions;

constexpr int kFlushed = 2000;

std::string flushedKey(int i) {
    return "flushed" + std::to_string(i);
}
std::string lateKey(int i) {
    return "late" + std::to_string(i);
}

// The child: writes and flushes a known prefix, reports it, then writes on with the writer thread
// committing every millisecond until it is killed. Never returns.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int report) {
    platform::Log log;
    log.setEcho(false);
    Store store(file, log, StoreOptions{.commitInterval = 1ms});
    if (!store.persistent()) ::_exit(2);
    for (int i = 0; i < kFlushed; ++i) store.setInt(flushedKey(i), i * 7);
    store.setString("text", "flushed text");
    store.setFloat("Music", 0.5f);
    store.flush();
    const char flushed = 'f';
    if (::write(report, &flushed, 1) != 1) ::_exit(3);

    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    for (int i = 0; std::chrono::steady_clock::now() < giveUp; ++i) {
        store.setInt(lateKey(i), i * 7);
        if (i == 20000) {
            const char busy = 'w';
            if (::write(report, &busy, 1) != 1) ::_exit(3);
        }
        if (i % 500 == 0) std::this_thread::sleep_for(100us);
    }
    ::_exit(4);
}

TEST(StoreKill, AKilledProcessKeepsEverythingItFlushedAndLeavesAValidFile) {
    testing_support::TempDir dir;
    const auto file = dir / "save.db";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        writeUntilKilled(file, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char got[2] = {0, 0};
    const bool reported = ::read(pipeFds[0], &got[0], 1) == 1 && ::read(pipeFds[0], &got[1], 1) == 1;
    // Let the writer thread get into a few more commits, so the kill lands among them.
    if (reported) std::this_thread::sleep_for(20ms);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(reported) << "the child stopped early, status " << status;
    EXPECT_EQ(got[0], 'f');
    EXPECT_EQ(got[1], 'w');
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    {
        test::RawDb raw(file);
        EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    }

    platform::Log log;
    log.setEcho(false);
    log.setCapture(true);
    Store store(file, log);
    EXPECT_TRUE(store.persistent());
    for (const auto& line : log.captured()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    for (int i = 0; i < kFlushed; ++i) ASSERT_EQ(store.getInt(flushedKey(i), -1), i * 7) << flushedKey(i);
    EXPECT_EQ(store.getString("text"), "flushed text");
    EXPECT_EQ(store.getFloat("Music"), 0.5f);

    // Whatever the background commits got in is whole: the late keys form an unbroken run from the first
    // one, each with the value it was written with.
    int late = 0;
    while (store.hasKey(lateKey(late))) {
        ASSERT_EQ(store.getInt(lateKey(late)), late * 7);
        ++late;
    }
    EXPECT_EQ(store.entries().size(), static_cast<size_t>(kFlushed + 2 + late));
}

}  // namespace
