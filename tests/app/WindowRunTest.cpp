// A real window on a real display: a mouse click and the Space key sent by xdotool make the
// character jump. Skipped where there is no display (the test command provides a virtual one).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

// An Earth run in a window, with a fixed seed, that prints its saved state at the end.
app::Options earthRun(uint64_t seed, long long frames, const std::filesystem::path& dataDir) {
    app::Options o;
    o.scene = 3;
    o.dataDir = dataDir.string();
    o.frames = frames;
    o.dumpState = true;
    o.quiet = true;
    o.seed = seed;
    o.seedSet = true;
    return o;
}

}  // namespace

TEST(WindowRunTest, ARealClickAndARealSpaceKeyMakeTheCharacterJump) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    if (xdotool({"--version"}) != 0) GTEST_SKIP() << "xdotool is not available";

    testing_support::TempDir dir;
    const app::Options o = earthRun(5, 420, dir.path() / "d");  // seven seconds of real time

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

namespace {

// The centre of control `name` in scene `scene`, in the 1080 x 1920 canvas, from a headless dump.
glm::vec2 centreOf(int scene, const std::string& name, const std::string& dataDir) {
    app::Options o;
    o.scene = scene;
    o.headless = true;
    o.frames = 60;
    o.dumpUi = true;
    o.quiet = true;
    o.dataDir = dataDir;
    testing::internal::CaptureStdout();
    app::GameApp(o).run();
    const auto ui = nlohmann::json::parse(testing::internal::GetCapturedStdout());
    for (const auto& c : ui["controls"])
        if (c["name"] == name) {
            const auto& r = c["rect"];
            return {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
        }
    ADD_FAILURE() << "no control " << name;
    return {0, 0};
}

}  // namespace

TEST(WindowRunTest, RealClicksGoFromTheMenuToThePlanetsAndIntoEarth) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    if (xdotool({"--version"}) != 0) GTEST_SKIP() << "xdotool is not available";

    testing_support::TempDir dir;
    const auto seen = dir.write("seen.json", R"({ "InfoID": 1 })");
    const std::string probe = (dir.path() / "probe").string();
    // The window is 540 x 960: half the canvas.
    const glm::vec2 play = centreOf(0, "PlayButton", probe) * 0.5f;
    const glm::vec2 earth = centreOf(1, "PlayEarth", probe) * 0.5f;

    app::Options o;
    o.dataDir = (dir.path() / "d").string();
    o.loadState = seen.string();
    o.frames = 600;  // ten seconds of real time
    o.dumpUi = true;
    o.quiet = true;
    const auto click = [](glm::vec2 at) {
        xdotool({"search", "--name", "Orbit Hop", "mousemove", "--window", "%1", std::to_string(int(at.x)),
                 std::to_string(int(at.y)), "click", "1"});
    };
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        const std::string sync = "--sync";
        xdotool({"search", sync, "--name", "Orbit Hop", "windowactivate", sync});
        click(play);
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        click(earth);
    });
    testing::internal::CaptureStdout();
    const int rc = app::GameApp(o).run();
    const std::string out = testing::internal::GetCapturedStdout();
    sender.join();
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(nlohmann::json::parse(out)["scene"], 3) << out.substr(0, 300);
}

// A windowed run driven by real input and recorded, replayed headless with the same seed and
// size, ends in the same saved state: holds, drags and keys all come back on their frames.
TEST(WindowRunTest, ARecordedWindowRunReplaysToTheSameState) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    if (xdotool({"--version"}) != 0) GTEST_SKIP() << "xdotool is not available";

    testing_support::TempDir dir;
    app::Options o = earthRun(11, 480, dir.path() / "window");
    o.record = (dir.path() / "run.txt").string();

    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2300));
        const std::string sync = "--sync";
        xdotool({"search", sync, "--name", "Orbit Hop", "windowactivate", sync});
        const auto on = [](std::vector<std::string> what) {
            what.insert(what.begin(), {"search", "--name", "Orbit Hop"});
            xdotool(what);
        };
        on({"mousemove", "--window", "%1", "270", "700", "mousedown", "1"});  // a hold and a drag
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        on({"mousemove", "--window", "%1", "300", "650"});
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        on({"mouseup", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        on({"key", "--window", "%1", "space"});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        on({"mousemove", "--window", "%1", "250", "720", "click", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        on({"key", "--window", "%1", "space"});
    });
    testing_support::freshProcessCounters();
    testing::internal::CaptureStdout();
    const int rc = app::GameApp(o).run();
    const std::string live = testing::internal::GetCapturedStdout();
    sender.join();
    ASSERT_EQ(rc, 0);

    app::Options replay = o;
    replay.record.clear();
    replay.headless = true;
    replay.script = o.record;
    replay.dataDir = (dir.path() / "replay").string();
    testing_support::freshProcessCounters();
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::GameApp(replay).run(), 0);
    const std::string replayed = testing::internal::GetCapturedStdout();

    const auto a = nlohmann::json::parse(live), b = nlohmann::json::parse(replayed);
    ASSERT_GE(a.value("Jumps", 0), 1) << "the real input did not reach the game";
    EXPECT_EQ(a, b);
    std::ifstream file(o.record);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" pointer-move "), std::string::npos) << text;
    EXPECT_NE(text.find(" key-down Space"), std::string::npos) << text;
}
