// A real window on a display: the accelerated renderer draws, and events sent to the window by
// xdotool arrive as Input. Runs only with a display (e.g. under Xvfb) and xdotool; skipped otherwise.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/input/Input.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/WindowEventSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "render/RenderFixture.hpp"
#include "support/TempDir.hpp"
// Last: the X11 headers it pulls in define macros such as None.
#include <SDL_syswm.h>

// Declared at global scope because the name belongs to the C library; inside the namespace it
// would be a different variable.
extern char** environ;

using namespace render_test;

namespace {

// An unset or empty DISPLAY counts as none, and so do SDL's offscreen and dummy drivers, which
// open no real window even when DISPLAY is set.
bool displayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string d = driver ? driver : "";
    return display && *display && d != "offscreen" && d != "dummy";
}

// Runs xdotool with these arguments (no shell); true when it exits with 0.
bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH and returns an error number rather than -1. Passing environ hands DISPLAY on
    // to xdotool.
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class DisplayTest : public RenderTest {
protected:
    void SetUp() override {
        if (!displayAvailable()) GTEST_SKIP() << "no display (run under Xvfb with DISPLAY set)";
        draw.reset();
        platform::WindowConfig config;
        config.title = "Orbit Hop display check";
        window = std::make_unique<platform::Window>(config, game.log);
        if (window->headless()) GTEST_SKIP() << "the display could not be opened";
        draw = std::make_unique<platform::DrawSystem>(*window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
    }
};

TEST_F(DisplayTest, AcceleratedWindowDrawsAndReadsBack) {
    EXPECT_FALSE(window->headless());
    EXPECT_TRUE(window->accelerated()) << window->rendererName();
    EXPECT_EQ(window->pointSize(), glm::ivec2(540, 960));
    camera();
    sprite("red.svg");
    auto& canvas = game.scene().create("Canvas");
    canvas.add<platform::Canvas>();
    auto& label = game.scene().create("Label", &canvas);
    label.add<platform::RectTransform>().sizeDelta = {800, 200};
    label.get<platform::RectTransform>()->anchoredPosition = {0, 500};
    label.add<platform::Text>().text = "Счёт 12";
    // Several frames: a GPU back buffer is undefined after a present, so reading back redraws.
    platform::FramePixels f;
    for (int i = 0; i < 3; ++i) f = frame();
    ASSERT_EQ(f.width, window->pixelSize().x);
    // Turns the 540 by 960 layout into real pixels: on a display with twice the density the centre
    // (270, 480) is read at (540, 960).
    const glm::vec2 scale = glm::vec2(window->pixelSize()) / glm::vec2(540, 960);
    EXPECT_TRUE(near(f.at(static_cast<int>(270 * scale.x), static_cast<int>(480 * scale.y)), 0xff0000));
    EXPECT_TRUE(near(f.at(5, 5), background));
    EXPECT_GT(draw->stats().textLines, 0);

    testing_support::TempDir dir;
    EXPECT_TRUE(window->saveScreenshot((dir.path() / "window.png").string()));

    window->toggleFullscreen();
    EXPECT_TRUE(window->fullscreen());
    frame();
    window->toggleFullscreen();
    EXPECT_FALSE(window->fullscreen());
}

// However the software renderer was chosen, by us or by SDL_RENDER_DRIVER alone, the window's
// pixels go to the display as they are, not through an OpenGL texture (a second rasteriser when
// there is no graphics card).
TEST_F(DisplayTest, SoftwareWindowSkipsTheOpenGLFramebufferWhoeverChoseIt) {
    for (const bool byDriverHint : {false, true}) {
        draw.reset();
        window.reset();
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        platform::WindowConfig config;
        config.software = !byDriverHint;
        if (byDriverHint) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window = std::make_unique<platform::Window>(config, game.log);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (window->headless()) GTEST_SKIP() << "the display could not be opened";
        ASSERT_FALSE(window->accelerated()) << "by the driver hint: " << byDriverHint;
        ASSERT_NE(window->softwareTarget(), nullptr);
        // SDL keeps the texture it would show the pixels through under this name.
        EXPECT_EQ(SDL_GetWindowData(window->sdlWindow(), "_SDL_WindowTextureData"), nullptr)
            << "by the driver hint: " << byDriverHint;
    }
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

// A software window: turned sprites are written into the window's own surface, between what SDL
// draws from its queue, and after a resize into the new one.
TEST_F(DisplayTest, SoftwareWindowDrawsTurnedSpritesInOrder) {
    draw.reset();
    platform::WindowConfig config;
    config.software = true;
    window = std::make_unique<platform::Window>(config, game.log);
    if (window->headless()) GTEST_SKIP() << "the display could not be opened";
    draw = std::make_unique<platform::DrawSystem>(*window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
    ASSERT_FALSE(window->accelerated());
    camera();
    sprite("blue.svg", {}, 0).size = {3.0f, 3.0f};
    auto& turned = sprite("red.svg", {}, 1);
    turned.size = {2.0f, 2.0f};
    turned.object().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    sprite("white.svg", {}, 2).size = {0.5f, 0.5f};
    for (int round = 0; round < 2; ++round) {
        platform::FramePixels f;
        for (int i = 0; i < 3; ++i) f = frame();
        ASSERT_EQ(f.width, window->pixelSize().x);
        const glm::vec2 c = glm::vec2(window->pixelSize()) * 0.5f;
        const float unit = static_cast<float>(window->pixelSize().y) / 10.0f;
        const auto look = [&](float dx, float dy) {
            return f.at(static_cast<int>(c.x + dx * unit), static_cast<int>(c.y + dy * unit));
        };
        EXPECT_TRUE(near(look(0.0f, 0.0f), 0xffffff)) << "round " << round;
        EXPECT_TRUE(near(look(0.0f, -0.8f), 0xff0000)) << "round " << round;
        EXPECT_TRUE(near(look(-1.0f, -1.0f), 0x0000ff)) << "round " << round;
        window->resize(720, 1280);
    }
}

// A window opened only after its scene's pictures were asked for (rasterised meanwhile) draws
// the first frame pixel for pixel as one opened first, rasterising nothing twice; a PNG, which
// needs the renderer to be read, waits for it.
TEST_F(DisplayTest, WindowOpenedAfterItsPicturesWereAskedForDrawsTheSameFirstFrame) {
    testing_support::TempDir dir;
    const std::string png = greenPng(dir.path());
    ASSERT_FALSE(png.empty());

    camera();
    sprite("halves.svg", {-1.5f, 1.0f, 0.0f}).size = {2.0f, 2.0f};
    auto& turned = sprite("white.svg", {1.5f, 1.0f, 0.0f}, 1);
    turned.object().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    sprite("white.svg", {0.0f, -2.0f, 0.0f}, 2).picture = platform::AssetPath{"green.png", png};

    const auto firstFrame = [&](bool openLater) {
        draw.reset();
        window.reset();
        platform::WindowConfig config;
        config.software = true;
        config.openLater = openLater;
        window = std::make_unique<platform::Window>(config, game.log);
        EXPECT_NE(window->opened(), openLater);
        EXPECT_EQ(window->pixelSize(), glm::ivec2(540, 960));
        draw = std::make_unique<platform::DrawSystem>(*window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
        draw->sceneLoaded(game.scene());
        window->open();
        return frame();
    };
    const platform::FramePixels early = firstFrame(true);
    if (window->headless()) GTEST_SKIP() << "the display could not be opened";
    const int rasters = draw->pictures().rasterisations();
    const platform::FramePixels oracle = firstFrame(false);
    EXPECT_EQ(rasters, draw->pictures().rasterisations());
    ASSERT_EQ(early.rgb.size(), oracle.rgb.size());
    EXPECT_TRUE(early.rgb == oracle.rgb);
    EXPECT_TRUE(near(early.at(270, 672), 0x00ff00)) << "the PNG is drawn in the first frame";
    EXPECT_TRUE(near(early.at(414, 384), 0xffffff)) << "the turned sprite is drawn in the first frame";
}

// Opening the display skips the compose table only for the opening: nothing is left in the
// environment (a notification the game starts inherits it), and a player's own choice stands.
TEST_F(DisplayTest, OpeningLeavesTheComposeSettingAsItWas) {
    for (const char* own : {static_cast<const char*>(nullptr), "/tmp/my-compose"}) {
        SCOPED_TRACE(own ? own : "none");
        draw.reset();
        window.reset();
        if (own)
            ::setenv("XCOMPOSEFILE", own, 1);
        else
            ::unsetenv("XCOMPOSEFILE");
        window = std::make_unique<platform::Window>(platform::WindowConfig{}, game.log);
        const char* after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(after ? std::string(after) : "", own ? own : "");
    }
    ::unsetenv("XCOMPOSEFILE");
}

TEST_F(DisplayTest, XdotoolKeysAndClicksArriveAsInput) {
    SDL_SysWMinfo wm;
    // SDL reads this version to know the struct's layout, so it must be filled in before the call.
    // The x11 member below is valid only once the subsystem is known to be X11.
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window->sdlWindow(), &wm));
    ASSERT_EQ(wm.subsystem, SDL_SYSWM_X11);
    const std::string id = std::to_string(static_cast<unsigned long>(wm.info.x11.window));

    platform::WindowEventSource events(*window);
    platform::Input input;
    // Runs whole frames until the condition holds or three seconds pass, since xdotool's events
    // arrive some time after it exits. The condition is tested after each poll, so a state lasting
    // a single frame is still seen.
    const auto pump = [&](auto&& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end) {
            input.beginFrame();
            events.poll(*game.engine, input);
            frame();
            if (until()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    for (int i = 0; i < 20; ++i) {  // let the window map and settle
        input.beginFrame();
        events.poll(*game.engine, input);
        frame();
    }

    // The first xdotool call decides between skipping and testing; later failures are real ones.
    // The focus is needed because the key commands below name no window and go to whichever has
    // it.
    if (!xdotool({"windowfocus", id})) GTEST_SKIP() << "xdotool is not available";
    ASSERT_TRUE(xdotool({"mousemove", "--window", id, "135", "240"}));
    ASSERT_TRUE(xdotool({"click", "1"}));
    bool pressed = false;
    glm::vec2 at{0.0f};
    EXPECT_TRUE(pump([&] {
        if (input.pointerDown()) {
            pressed = true;
            at = input.pointerPosition();
        }
        // Waits for the release too, so the click is over before the keys are sent.
        return pressed && !input.pointerHeld();
    }));
    EXPECT_TRUE(pressed);
    // The click at (135, 240) in the 540 by 960 window is reported at twice those numbers, with y
    // counted from the top.
    EXPECT_NEAR(at.x, 270.0f, 2.0f);
    EXPECT_NEAR(at.y, 480.0f, 2.0f);

    ASSERT_TRUE(xdotool({"key", "space"}));
    bool space = false;
    EXPECT_TRUE(pump([&] { return space = space || input.keyDown(platform::Key::Space); }));

    ASSERT_TRUE(xdotool({"key", "F11"}));
    // Nothing in this test toggles fullscreen itself, so the change has to come from the key event
    // handled inside pump.
    EXPECT_TRUE(pump([&] { return window->fullscreen(); }));
}

}  // namespace
