// The frame-cost table: each row measured here, printed beside the figure it started from and its
// goal, with the ratio that says whether the goal is met. Timings are medians of a few runs within
// one process, so the machine's noise mostly cancels out; instruction counts come from build.sh
// bench (callgrind), the store rows from bench_store and bench_frame.
//
//   bench_table [--quick] [--only ROWS]   --quick: fewer frames, for a smoke run; --only: one group
//                                         (spawn, headless, colliders, start, paused, draw)
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameRegistry.hpp"
#include "planner/Autoplay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/physics/CircleCollider.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/Window.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/PlanetRotate.hpp"
#include "run/PlayerMovement.hpp"

namespace {

using Clock = std::chrono::steady_clock;
bool quick = false;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Resident memory now, in MiB.
double rssMiB() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void row(const char* what, const std::string& now, const char* today, const char* goal, const char* verdict) {
    std::printf("  %-46s now %-26s today %-22s goal %-18s %s\n", what, now.c_str(), today, goal, verdict);
}

void row(const char* what, const std::string& now, const char* today, const char* goal, bool met) {
    row(what, now, today, goal, met ? "met" : "NOT MET");
}

std::string fmt(const char* f, double a, double b = 0.0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// The bot as the game's --autoplay drives it, before each frame's physics.
class BotEvents final : public platform::EventSource {
public:
    void poll(platform::Engine& engine, platform::Input& input) override {
        input.releaseKey(platform::Key::Space);
        if (engine.scene() && bot.wantsJump(*engine.scene())) input.pressKey(platform::Key::Space);
    }
    Autoplay bot;
};

// A headless engine as the game runs it: every component, the user interface system, a store in
// memory, by default with all planets open (so the endless run loads its hundred pieces and, with
// "StageCounter" past the last stage, shows none of them: the character lives without a bot), or as
// a new player's.
enum class Save { AllOpen, New };
struct Game {
    platform::Log log;
    platform::Registry registry;
    platform::Store store{std::filesystem::path{}, log};
    std::unique_ptr<platform::Engine> engine;
    platform::UiSystem ui;
    BotEvents bot;

    explicit Game(int scene, bool autoplay = false, Save save = Save::AllOpen) {
        log.setEcho(false);
        registerAllComponents(registry);
        if (save == Save::AllOpen) store.setInt("StageCounter", 7);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{ORBIT_CONTENT_DIR}, registry,
                                                    store, log);
        engine->addSystem(&ui);
        ui.setWindowSize({540.0f, 960.0f});
        if (autoplay) engine->setEventSource(&bot);
        platform::Random::seed(1);
        if (!engine->startScene(scene))
            std::fprintf(stderr, "scene %d: %s\n", scene, engine->lastError().c_str());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
    }
};

// --- Rows ---------------------------------------------------------------------------------------

void spawnAndRemoval() {
    // The extra cost of a frame that spawns a jump effect (one a frame, each removed a second later,
    // so every frame also has a removal), in the full endless run and in a scene of nothing else.
    auto extra = [](bool full) {
        Game g(full ? 2 : 0);
        g.frames(200);  // past the countdown
        const PlayerMovement* pm = g.engine->scene()->findComponent<PlayerMovement>();
        const platform::Template effect = pm ? pm->jump : g.engine->loader().findTemplate("jumpEffect");
        const int n = quick ? 300 : 1200;
        std::vector<double> with, without;
        for (int round = 0; round < 5; ++round) {
            auto t0 = Clock::now();
            g.frames(n);
            without.push_back(msSince(t0) / n);
            t0 = Clock::now();
            for (int i = 0; i < n; ++i) {
                g.engine->scene()->spawn(effect, glm::vec3(0.0f, 4.0f, 0.0f));
                g.engine->frame(1.0 / 60.0);
            }
            with.push_back(msSince(t0) / n);
            g.frames(90);  // the effects go
        }
        return 1000.0 * (median(with) - median(without));
    };
    const double full = extra(true), empty = extra(false);
    row("spawn + removal, full endless scene", fmt("+%.0f us (empty scene +%.0f)", full, empty), "+1400 us",
        "about the empty's", full <= std::max(2.0 * empty, empty + 20.0));
}

// Real time over wall time, median of five rounds (a busy host slows some of them), and the worst
// single frame; false in `alive` when the character did not live through a round (a dead run costs
// less and proves nothing).
double headlessFactor(bool autoplay, Save save, double& worst, bool& alive) {
    std::vector<double> factors;
    const int n = quick ? 1200 : (autoplay ? 3600 : 12000);
    alive = true;
    for (int round = 0; round < 5; ++round) {
        Game g(2, autoplay, save);
        g.frames(120);
        const auto t0 = Clock::now();
        for (int i = 0; i < n; ++i) {
            const auto f0 = Clock::now();
            g.engine->frame(1.0 / 60.0);
            worst = std::max(worst, msSince(f0));
        }
        factors.push_back((n / 60.0) / (msSince(t0) / 1000.0));
        const PlayerMovement* pm = g.engine->scene()->findComponent<PlayerMovement>();
        alive = alive && pm && pm->health > 0.0f;
    }
    return median(factors);
}

void headless() {
    double worst = 0.0;
    bool alive = true;
    const double plain = headlessFactor(false, Save::AllOpen, worst, alive);
    row("headless endless, no bot", fmt("%.0f x real time", plain), "513 x", ">= 2000 x", plain >= 2000.0);
    // The bot plays the run a new player's --autoplay meets, pieces and comets. On the empty planet
    // it has only comets to dodge and nothing ends its timings, so each plan weighs about half as
    // many timings again: that figure is shown beside, as earlier tables measured it.
    worst = 0.0;
    bool lived = true;
    const double bot = headlessFactor(true, Save::New, worst, lived);
    double emptyWorst = 0.0;
    bool emptyLived = true;
    const double empty = headlessFactor(true, Save::AllOpen, emptyWorst, emptyLived);
    row("headless endless, --autoplay",
        fmt("%.0f x, worst frame %.1f ms", bot, worst) +
            fmt(" (empty planet %.0f x, %.1f ms)", empty, emptyWorst) +
            (lived && emptyLived ? "" : ", the bot died"),
        "24 x, worst 12 ms", ">= 500 x, <= 4 ms", lived && bot >= 500.0 && worst <= 4.0 && emptyWorst <= 4.0);
}

void liveColliders() {
    // N colliders (implicit kinematic bodies, moved by velocity every step) riding a turning planet.
    std::vector<std::pair<int, double>> curve;
    std::vector<std::pair<int, double>> teardown;  // ms to remove the planet with all its riders
    for (const int n : {400, 1600, 3200, 10000}) {
        if (quick && n > 1600) break;
        Game g(0);
        platform::Scene& scene = *g.engine->scene();
        platform::SceneObject& planet = scene.create("Planet");
        planet.add<PlanetRotate>();
        for (int i = 0; i < n; ++i) {
            platform::SceneObject& o = scene.create("Rider", &planet);
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const float r = 3.0f + 0.5f * static_cast<float>(i % 5);
            o.localPosition = glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f);
            o.add<platform::CircleCollider>().radius = 0.2f;
        }
        g.frames(30);
        std::vector<double> per;
        for (int round = 0; round < 3; ++round) {
            const int frames = n >= 3200 ? 30 : 120;
            const auto t0 = Clock::now();
            g.frames(frames);
            per.push_back(msSince(t0) / frames);
        }
        curve.emplace_back(n, median(per));
        planet.remove();
        const auto t0 = Clock::now();
        g.frames(1);  // removals happen at the frame's end
        teardown.emplace_back(n, msSince(t0));
    }
    std::string text;
    for (const auto& [n, ms] : curve) text += fmt("%.0f:", n) + fmt("%.2f ", ms);
    const double at3200 = curve.size() > 2 ? curve[2].second : 0.0;
    const double growth =
        curve.size() > 1 ? (curve.back().second / curve.back().first) / (curve[0].second / curve[0].first)
                         : 1.0;
    row("live colliders on the planet, ms/frame", text, "0.65/5.2/18.6 (400..3200)", "linear, <= 2 ms @3200",
        curve.size() > 2 && at3200 <= 2.0 && growth <= 2.0);
    std::printf("    (cost per collider at the largest N over that at 400: %.1f; linear is 1)\n", growth);

    text.clear();
    for (const auto& [n, ms] : teardown) text += fmt("%.0f:", n) + fmt("%.1f ", ms);
    const double removal = teardown.size() > 1 ? (teardown.back().second / teardown.back().first) /
                                                     (teardown[0].second / teardown[0].first)
                                               : 1.0;
    row("removing the planet with its riders, ms", text, "35.6 @10000 (9 x)", "linear (<= 2 x per rider)",
        removal <= 2.0);
    std::printf("    (cost per rider at the largest N over that at 400: %.1f; linear is 1)\n", removal);
}

void startUp() {
    double worst = 0.0;
    std::string text;
    for (int scene = 0; scene <= 7; ++scene) {
        std::vector<double> ms;
        for (int round = 0; round < 3; ++round) {
            const auto t0 = Clock::now();
            Game g(scene);
            g.frames(1);
            ms.push_back(msSince(t0));
        }
        const double m = median(ms);
        worst = std::max(worst, m);
        text += fmt("%.0f ", m);
    }
    row("start to the first frame, scenes 0-7 (ms)", text, "33 (0) .. 133 (2)", "<= 150 ms each",
        worst <= 150.0);
}

// One delayed call made on every frame tick, as the score does.
struct EveryFrameCall : platform::Component {
    static void fields(platform::Fields<EveryFrameCall>&) {}
    int arrived = 0;
    void frameTick() override { invoke(&EveryFrameCall::Arrive, 0.1); }
    void Arrive() { ++arrived; }
};

void pausedQueue() {
    Game g(2);
    g.frames(200);
    g.engine->scene()->create("Caller").add<EveryFrameCall>();
    g.engine->time().scale = 0.0f;
    const double before = rssMiB();
    const int n = quick ? 20000 : 80000;
    const auto t0 = Clock::now();
    g.frames(n);
    const double s = msSince(t0) / 1000.0 * (80000.0 / n);
    const double grown = rssMiB() - before;
    row("80,000 paused frames (delayed calls wait)", fmt("%.1f s, +%.0f MiB", s, grown), "120 s, 53 MB",
        "2 s, 25 MB", s <= 2.0 && grown <= 25.0);
}

// What the accelerated renderer draws with, when it is OpenGL: on a machine without a graphics card a
// CPU rasteriser (llvmpipe) stands in for one, and its cost is not what a card would cost.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    if (!SDL_GL_GetCurrentContext()) return {};
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

void drawing() {
    // Update + draw of the endless run in a window, per frame.
    struct Size {
        int w, h;
        bool software;
        const char* label;
        double goal;
    };
    for (const Size& z : {Size{540, 960, true, "software 540 x 960", 4.0},
                          Size{1080, 1920, true, "software 1080 x 1920", 4.0},
                          Size{1080, 1920, false, "accelerated 1080 x 1920", 1.5}}) {
        Game g(2);
        platform::WindowConfig wc;
        wc.width = z.w;
        wc.height = z.h;
        wc.software = z.software;
        wc.vsync = false;
        wc.headless = z.software && !std::getenv("DISPLAY");
        platform::Window window(wc, g.log);
        if (!z.software && (window.headless() || !window.accelerated())) {
            std::printf("  %-46s skipped: no accelerated renderer (no display)\n",
                        ("update + draw, " + std::string(z.label)).c_str());
            continue;
        }
        platform::DrawSystem draw(window, platform::FontFiles::in(ORBIT_CONTENT_DIR));
        g.engine->addSystem(&draw);
        const glm::ivec2 px = window.pixelSize();
        g.ui.setWindowSize({static_cast<float>(px.x), static_cast<float>(px.y)});
        g.frames(150);
        std::vector<double> per;
        for (int round = 0; round < 5; ++round) {
            const int n = quick ? 30 : 120;
            const auto t0 = Clock::now();
            g.frames(n);
            per.push_back(msSince(t0) / n);
        }
        g.engine->removeSystem(&draw);
        const double m = median(per);
        // A CPU rasteriser's figure can neither meet nor miss a graphics card's goal.
        const std::string gl = z.software ? std::string() : glRendererName();
        const bool noCard = gl.find("llvmpipe") != std::string::npos ||
                            gl.find("softpipe") != std::string::npos ||
                            gl.find("Software Rasterizer") != std::string::npos;
        row(("update + draw, " + std::string(z.label)).c_str(), fmt("%.2f ms", m),
            z.software ? (z.w == 540 ? "9.4 ms" : "13.7-15.4 ms") : "?", z.software ? "<= 4 ms" : "<= 1.5 ms",
            noCard        ? "no graphics card here"
            : m <= z.goal ? "met"
                          : "NOT MET");
        if (!gl.empty()) std::printf("    (drawn by OpenGL on \"%s\")\n", gl.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        quick = quick || std::strcmp(argv[i], "--quick") == 0;
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    }
    std::printf("The frame-cost table (release build; medians within this run):\n");
    const auto group = [only](const char* name, void (*run)()) {
        if (!only || std::strcmp(only, name) == 0) run();
    };
    group("spawn", spawnAndRemoval);
    group("headless", headless);
    group("colliders", liveColliders);
    group("start", startUp);
    group("paused", pausedQueue);
    group("draw", drawing);
    return 0;
}
