// A real window on a real display: a mouse click and the Space key sent by xdotool make the
// character jump. Skipped where there is no display (the test command provides a virtual one).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/GameApp.hpp"
#include "support/TestGame.hpp"

extern char** environ;

namespace {

// Runs xdotool with these arguments (no shell); its exit code, or -1 when it cannot run.
int xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(WindowRunTest, ARealClickAndARealSpaceKeyMakeTheCharacterJump) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    if (xdotool({"--version"}) != 0) GTEST_SKIP() << "xdotool is not available";

    testing_support::TempDir dir;
    app::Options o;
    o.scene = 3;
    o.dataDir = (dir.path() / "d").string();
    o.frames = 420;  // seven seconds of real time
    o.dumpState = true;
    o.quiet = true;
    o.seed = 5;
    o.seedSet = true;

    std::thread sender([] {
        // After the start countdown: find the window, then click into it and press Space.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        const std::string sync = "--sync";
        xdotool({"search", sync, "--name", "Orbit Hop", "windowactivate", sync});
        xdotool({"search", "--name", "Orbit Hop", "mousemove", "--window", "%1", "270", "700", "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        xdotool({"search", "--name", "Orbit Hop", "key", "--window", "%1", "space"});
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
        xdotool({"search", "--name", "Orbit Hop", "mousemove", "--window", "%1", "270", "700", "click", "1"});
    });
    testing::internal::CaptureStdout();
    const int rc = app::GameApp(o).run();
    const std::string out = testing::internal::GetCapturedStdout();
    sender.join();
    ASSERT_EQ(rc, 0);
    const auto state = nlohmann::json::parse(out);
    ASSERT_TRUE(state.contains("Jumps")) << out;
    EXPECT_GE(state["Jumps"].get<int>(), 1);
}
