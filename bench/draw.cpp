// What drawing one frame costs: a stage-like scene (a turning planet, ~40 sprites riding on it,
// ~10 texts with a score that changes every frame, a few images with fills) drawn with the software
// renderer into an offscreen target, and with the accelerated renderer in a window when a display
// is there. Each result is also shown as a share of the 16.7 ms frame budget at 60 Hz.
//
//   bench_draw                     the built-in scene
//   bench_draw --scene FILE.json   a scene file instead, played by the engine frame by frame; only
//                                  the drawing step is timed
//   bench_draw --shot DIR          also writes each run's last frame as DIR/<benchmark>.png
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "GameRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawSystem.hpp"
#include "platform/render/PictureCache.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SurfaceQuad.hpp"
#include "platform/render/Window.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

// Measures drawing through two paths that share the frame budget below. The software and
// accelerated benchmarks each build a DrawBench, which owns the engine, window and draw system,
// and hand it to run(), which warms it up, times frames and stores the results as counters.
// BudgetReporter later picks frame_ms out of those counters and keeps one line per run for the
// summary that main prints last. BM_TurnedDisc stands apart: it fills a plain SDL surface without
// engine or window and stores no counters, so it stays out of the summary. main must set the two
// option strings before the benchmarks run, because they are read while these execute.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// Empty selects the built-in scene. Read in the DrawBench constructor, so a change after that has
// no effect on an existing bench.
std::string sceneFile;  // --scene
// Empty means no pictures are written.
std::string shotDir;    // --shot

// Pictures in the spirit of the stage art: gradients, several paths, strokes.
const char* kPlanetSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs><radialGradient id="g" cx="40%" cy="35%" r="70%"><stop offset="0%" stop-color="#7fd0ff"/>
  <stop offset="100%" stop-color="#1a4f8a"/></radialGradient></defs>
  <circle cx="256" cy="256" r="250" fill="url(#g)"/>
  <path d="M120 180 C160 120 240 130 260 190 S330 260 300 300 S180 330 150 280 Z" fill="#3f9b4a"/>
  <path d="M320 330 C360 300 420 320 410 370 S340 430 320 400 Z" fill="#4fae55"/>
  <path d="M300 110 C330 90 380 100 390 140 S350 180 320 160 Z" fill="#5bbf60"/>
  <circle cx="256" cy="256" r="250" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="8"/>
</svg>)svg";
// The 64 x 96 shape has the same 2:3 proportion as the 0.6 x 0.9 sprite that build() gives it.
const char* kObstacleSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="96" viewBox="0 0 64 96">
  <path d="M32 0 L64 96 L0 96 Z" fill="#c0392b" stroke="#7b241c" stroke-width="4"/>
  <path d="M32 20 L50 90 L14 90 Z" fill="#e74c3c"/></svg>)svg";
const char* kCoinSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <defs><radialGradient id="c"><stop offset="0%" stop-color="#fff6a0"/><stop offset="100%" stop-color="#e0a800"/>
  </radialGradient></defs><circle cx="32" cy="32" r="30" fill="url(#c)" stroke="#a07000" stroke-width="4"/></svg>)svg";
const char* kPlayerSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <rect x="8" y="8" width="48" height="48" rx="12" fill="#f5f5f5" stroke="#333" stroke-width="4"/>
  <circle cx="24" cy="28" r="5" fill="#333"/><circle cx="40" cy="28" r="5" fill="#333"/></svg>)svg";
const char* kButtonSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="80" viewBox="0 0 200 80">
  <rect x="2" y="2" width="196" height="76" rx="20" fill="#2d8cf0" stroke="#1b5fa8" stroke-width="4"/></svg>)svg";

// An engine with every component registered, on an empty scene (or --scene), with art in a
// temporary folder.
class DrawBench {
public:
    // Builds the parts in dependency order: registry and store before the engine, window before
    // the draw system. The draw system is never added to the engine, so engine_->frame() does not
    // run it and frame() can time drawing separately. A scene that fails to load leaves ok_ false,
    // and the caller must check ok() before calling frame().
    explicit DrawBench(platform::WindowConfig config) {
        // The process id keeps two benches running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("orbit-bench-draw-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        log_.setEcho(false);
        registerAllComponents(registry_);
        store_ = std::make_unique<platform::Store>(std::filesystem::path{}, log_);
        engine_ = std::make_unique<platform::Engine>(platform::EngineConfig{ORBIT_CONTENT_DIR}, registry_,
                                                     *store_, log_);
        window_ = std::make_unique<platform::Window>(config, log_);
        draw_ = std::make_unique<platform::DrawSystem>(*window_, platform::FontFiles::in(ORBIT_CONTENT_DIR));
        if (!sceneFile.empty()) {
            // The interface is laid out for the window's real pixel size, which is asked of the
            // window rather than taken from the config.
            const glm::ivec2 px = window_->pixelSize();
            ui_.setWindowSize({static_cast<float>(px.x), static_cast<float>(px.y)});
            engine_->addSystem(&ui_);
            ok_ = engine_->startSceneFile(sceneFile);
            if (!ok_) error_ = engine_->lastError();
            playing_ = true;
            return;
        }
        ok_ = engine_->startSceneText(R"({ "objects": [] })", "empty.json");
        // build() dereferences the scene, so it runs only after a successful start.
        if (ok_) build(*engine_->scene());
    }
    // The order matters: the draw system was built on the window and goes before it. The engine
    // holds the address of ui_, which is declared after engine_ and would by default be destroyed
    // first, so the engine is reset here while ui_ still exists. Removing the folder uses the
    // error_code form because a destructor must not throw.
    ~DrawBench() {
        draw_.reset();
        window_.reset();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    platform::Window& window() { return *window_; }

    // One frame's changes (the planet turns, the score counts; or a whole engine frame of the scene
    // file), then the draw with its present. Returns the seconds the draw took.
    double frame() {
        ++frames_;
        if (playing_) {
            // Everything but drawing; the draw step itself is timed below.
            engine_->frame(1.0 / 60.0);
        } else {
            // The angle is computed from the frame count instead of being added up, so rounding
            // errors do not accumulate: frame 100 is at 1 radian.
            if (planet_)
                planet_->localRotation =
                    glm::angleAxis(0.01f * static_cast<float>(frames_), glm::vec3(0, 0, 1));
            if (score_) score_->text = "Score " + std::to_string(frames_);
            // Sweeps from 0 up to 119/120 and starts again every 120 frames, two seconds at 60 Hz.
            // Frame 30 gives 0.25, frame 120 gives 0.
            if (timer_) timer_->fillAmount = static_cast<float>(frames_ % 120) / 120.0f;
        }
        // The clock starts after the scene changes, so neither the engine's frame nor the edits
        // above count towards the result.
        const auto start = std::chrono::steady_clock::now();
        draw_->draw(*engine_->scene());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const platform::DrawStats& stats() const { return draw_->stats(); }

private:
    // Writes the picture on first use and returns its path. A later call with the same name reuses
    // the existing file and ignores svg, so one name must stand for one picture. The temporary
    // stream closes at the end of its statement, so the file is complete before the path is handed
    // out.
    platform::AssetPath art(const std::string& name, const char* svg) {
        const auto file = dir_ / name;
        if (!std::filesystem::exists(file)) std::ofstream(file) << svg;
        return platform::AssetPath{name, file.string()};
    }

    // Fills the empty scene and keeps pointers to the three things frame() changes. They point
    // into the scene, so they must not be used once engine_ is reset, and the objects must not be
    // removed while frames run.
    void build(platform::Scene& scene) {
        auto& cam = scene.create("Main Camera").add<platform::Camera>();
        cam.orthographicSize = 8.0f;
        cam.minVisibleWidth = 9.0f;
        cam.background = {0.05f, 0.07f, 0.15f, 1.0f};
        cam.object().localPosition = {0.0f, 2.0f, -10.0f};

        auto& planet = scene.create("Planet");
        planet_ = &planet;
        auto& ps = planet.add<platform::SpriteRenderer>();
        ps.picture = art("planet.svg", kPlanetSvg);
        ps.size = {8.0f, 8.0f};
        // Obstacles and coins ride on the planet's rim, turned to face outwards.
        for (int i = 0; i < 38; ++i) {
            // Steps evenly round the circle, starting at the top: piece 0 sits at (0, 4.4), and
            // the next ones follow clockwise. The radius 4.4 lies 0.4 beyond the planet's
            // half-size of 4.
            const float a = static_cast<float>(i) / 38.0f * 6.2831853f;
            auto& o = scene.create("Piece" + std::to_string(i), &planet);
            o.localPosition = {4.4f * std::sin(a), 4.4f * std::cos(a), 0.0f};
            // Turning by -a sends the local up direction (0, 1) to (sin a, cos a), the same
            // direction as the piece's position, so it points away from the centre.
            o.localRotation = glm::angleAxis(-a, glm::vec3(0, 0, 1));
            auto& s = o.add<platform::SpriteRenderer>();
            // Every third piece, starting with 0, is a coin: 13 coins and 25 obstacles among the
            // 38.
            const bool coin = i % 3 == 0;
            s.picture = coin ? art("coin.svg", kCoinSvg) : art("obstacle.svg", kObstacleSvg);
            s.size = coin ? glm::vec2(0.5f) : glm::vec2(0.6f, 0.9f);
            s.sortingOrder = 1;
        }
        auto& player = scene.create("Player");
        player.localPosition = {0.0f, 4.6f, 0.0f};
        auto& pl = player.add<platform::SpriteRenderer>();
        pl.picture = art("player.svg", kPlayerSvg);
        pl.size = {0.8f, 0.8f};
        pl.sortingOrder = 2;
        // A coin in mid-turn about y, as the spinning pickups are.
        auto& spin = scene.create("Spinner");
        spin.localPosition = {1.5f, 6.0f, 0.0f};
        // One radian about y narrows the coin to cos(1), about 0.54 of its width, in an
        // orthographic view.
        spin.localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
        auto& sp = spin.add<platform::SpriteRenderer>();
        sp.picture = art("coin.svg", kCoinSvg);
        sp.sortingOrder = 2;

        auto& canvas = scene.create("Canvas");
        canvas.add<platform::Canvas>();
        // Makes a canvas child pinned to a single anchor point. Offsets lead inwards from the
        // edge: positive where the anchor is 0, negative where it is 1. The explicit auto& return
        // type is needed because a plain lambda would deduce a value and try to copy the object.
        const auto control = [&](const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                 glm::vec2 size) -> auto& {
            auto& o = scene.create(name, &canvas);
            auto& rt = o.add<platform::RectTransform>();
            rt.anchorMin = rt.anchorMax = anchor;
            rt.anchoredPosition = pos;
            rt.sizeDelta = size;
            return o;
        };
        // Builds on control() with a box 1.4 times as high as the font size, so 90 gives 126.
        // Returns the component itself, which lets callers keep its address or set further fields.
        const auto text = [&](const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                              const std::string& words, float fontSize,
                              float width = 700.0f) -> platform::Text& {
            auto& t = control(name, anchor, pos, {width, fontSize * 1.4f}).add<platform::Text>();
            t.text = words;
            t.fontSize = fontSize;
            return t;
        };
        score_ = &text("Score", {0.5f, 0.0f}, {0.0f, 120.0f}, "Score 0", 90.0f);
        text("Best", {0.5f, 0.0f}, {0.0f, 220.0f}, "Best 1234", 60.0f);
        text("Coins", {1.0f, 0.0f}, {-120.0f, 120.0f}, "125", 60.0f, 200.0f);
        text("Stage", {0.0f, 0.0f}, {120.0f, 120.0f}, "Земля", 60.0f, 200.0f).bold = true;
        text("Hint", {0.5f, 1.0f}, {0.0f, -300.0f}, "Tap to jump\nНажмите, чтобы прыгнуть", 50.0f);
        for (int i = 0; i < 5; ++i)
            text("Line" + std::to_string(i), {0.5f, 0.5f}, {0.0f, -500.0f + 70.0f * static_cast<float>(i)},
                 "Achievement " + std::to_string(i + 1), 44.0f);

        auto& pause =
            control("Pause", {1.0f, 0.0f}, {-100.0f, 280.0f}, {120.0f, 120.0f}).add<platform::Image>();
        pause.picture = art("button.svg", kButtonSvg);
        auto& bar = control("Bar", {0.5f, 0.0f}, {0.0f, 320.0f}, {600.0f, 30.0f}).add<platform::Image>();
        bar.color = {1.0f, 1.0f, 1.0f, 0.3f};
        // Has the same anchor, offset and size as the bar, so the partly filled image lies exactly
        // over the translucent one.
        auto& fill = control("BarFill", {0.5f, 0.0f}, {0.0f, 320.0f}, {600.0f, 30.0f}).add<platform::Image>();
        fill.fillMethod = platform::FillMethod::Horizontal;
        fill.fillAmount = 0.6f;
        auto& timer =
            control("Gift", {0.0f, 1.0f}, {140.0f, -160.0f}, {160.0f, 160.0f}).add<platform::Image>();
        timer.picture = art("coin.svg", kCoinSvg);
        timer.fillMethod = platform::FillMethod::Radial;
        timer_ = &timer;
    }

    std::filesystem::path dir_;
    platform::Log log_;
    platform::Registry registry_;
    std::unique_ptr<platform::Store> store_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::DrawSystem> draw_;
    // Attached to the engine only when a scene file is played; the built-in scene never runs an
    // engine frame.
    platform::UiSystem ui_;
    bool playing_ = false;
    platform::SceneObject* planet_ = nullptr;
    platform::Text* score_ = nullptr;
    platform::Image* timer_ = nullptr;
    // Counts warm-up frames as well, so the measured frames of the built-in scene start at 31.
    long frames_ = 0;
    bool ok_ = false;
    std::string error_;
};

// Turns the summed draw time into a mean per frame and its share of the budget: 2 s over 500
// iterations is 4 ms, or 24 %. Call it after the timing loop, when the iteration count is final.
// The sprite, text and image counts come from the draw system's stats as they stand after the last
// frame.
void reportBudget(benchmark::State& state, double seconds, const DrawBench& bench) {
    const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms;
    state.counters["budget_%"] = 100.0 * ms / kFrameBudgetMs;
    state.counters["sprites"] = bench.stats().sprites;
    state.counters["texts"] = bench.stats().textLines;
    state.counters["images"] = bench.stats().images;
}

// Shared body of both renderer benchmarks. The library may call a benchmark several times while it
// looks for a suitable iteration count, and each call builds a new DrawBench, so the warm-up is
// repeated and a screenshot from an earlier call is overwritten by the later one.
void run(benchmark::State& state, DrawBench& bench, const std::string& name) {
    if (!bench.ok()) {
        state.SkipWithError(("scene not loaded: " + bench.error()).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) bench.frame();  // rasterise and cache first: steady frames are measured
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = bench.frame();
        // Hands over the draw time alone; this works together with UseManualTime() at the
        // registration, and the two must be kept as a pair.
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportBudget(state, total, bench);
    // Taken after the loop, so saving the picture does not enter the timings.
    if (!shotDir.empty()) bench.window().saveScreenshot(shotDir + "/" + name + ".png");
}

void BM_DrawSoftware(benchmark::State& state) {
    platform::WindowConfig config;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    config.headless = true;
    DrawBench bench(config);
    // The size goes into the name so that the two registered sizes write separate pictures, such
    // as software-540x960.png.
    run(state, bench, "software-" + std::to_string(config.width) + "x" + std::to_string(config.height));
}
BENCHMARK(BM_DrawSoftware)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_DrawAccelerated(benchmark::State& state) {
    platform::WindowConfig config;
    config.vsync = false;  // measure the work, not the wait for the screen
    DrawBench bench(config);
    // Asks the window what it really became, since the config is only a request. Without this
    // check a software result could be reported as an accelerated one.
    if (bench.window().headless() || !bench.window().accelerated()) {
        state.SkipWithError("no accelerated renderer here (no display?); run under a display or Xvfb");
        return;
    }
    state.SetLabel(bench.window().rendererName());
    run(state, bench, "accelerated");
}
BENCHMARK(BM_DrawAccelerated)->Unit(benchmark::kMillisecond)->UseManualTime();

// The turned planet alone: a disc on a transparent square (first argument: its texels a side),
// turned a little more each frame, filled straight into a 1080 x 1920 target (last argument: pixels
// across). The second argument pads each texel row by a cache line (as the picture cache keeps
// them) or not; the third clears the target before each frame as SDL clears (1: its stores stream
// past the cache) or with plain stores (2), or not at all (0). Only the fill is timed.
void BM_TurnedDisc(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    // 16 texels of 4 bytes make 64 bytes. At 1024 texels a row takes 4096 bytes, a power of two,
    // so texels above each other compete for the same few cache sets; padding makes the row 4160
    // bytes and spreads them out.
    const int pad = state.range(1) ? 16 : 0;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* store = SDL_CreateRGBSurfaceWithFormat(0, side + pad, side, 32, SDL_PIXELFORMAT_ARGB8888);
    // A view of the left side x side part of store, sharing its pixels and pitch. The padding is
    // therefore never part of the picture, and store must outlive disc.
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormatFrom(store->pixels, side, side, 32, store->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    const float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Gives the rim a soft edge two texels wide: opaque up to r - 2, half covered at r - 1
            // (alpha 128), and transparent from r outwards.
            const float a = std::clamp((r - d) * 0.5f, 0.0f, 1.0f);
            const uint32_t alpha = static_cast<uint32_t>(a * 255.0f + 0.5f);
            // Rows are stepped by the pitch, not by side, because a padded 1024 row is 1040 texels
            // long. The colour varies from texel to texel and stays below the alpha byte.
            static_cast<uint32_t*>(disc->pixels)[y * (disc->pitch / 4) + x] =
                (alpha << 24) | static_cast<uint32_t>((x * 7) ^ (y * 13)) % 0xffffffu;
        }
    // Listed in the same corner order as p below; changing one without the other would mirror or
    // twist the picture.
    const std::array<glm::vec2, 4> uv{glm::vec2{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const SDL_Rect clip{0, 0, target->w, target->h};
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        const float half = static_cast<float>(state.range(3)) * 0.5f;
        // ay is ax turned by a quarter, which keeps the quad square at any angle. At 960 across,
        // half is 480 and the corners reach about 679 from the centre, beyond the 540 to either
        // side, so the clip rectangle is needed although the disc itself fits.
        const glm::vec2 c{540.0f, 1100.0f}, ax{half * std::cos(angle), half * std::sin(angle)},
            ay{-ax.y, ax.x};
        const std::array<glm::vec2, 4> p{c - ax + ay, c + ax + ay, c + ax - ay, c - ax - ay};
        // Runs before the clock starts. What it changes is the state of the cache that the timed
        // fill then meets.
        if (state.range(2) == 1)
            SDL_FillRect(target, nullptr, 0xff102030u);
        else if (state.range(2) == 2)
            std::fill_n(static_cast<uint32_t*>(target->pixels), target->h * target->pitch / 4, 0xff102030u);
        const auto t0 = std::chrono::steady_clock::now();
        platform::SurfaceQuad::draw(target, clip, disc, p, uv, SDL_Color{255, 255, 255, 255});
        // Makes the compiler treat the written pixels as observed, so the stores cannot be dropped
        // or moved past the second clock reading.
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // The view goes first, since its pixels belong to store.
    SDL_FreeSurface(disc);
    SDL_FreeSurface(store);
    SDL_FreeSurface(target);
}
// The first two rows differ only in padding. The 1024 rows with padding then compare no clear,
// SDL's clear and plain stores, and the 512 rows compare the two clears on a smaller disc.
BENCHMARK(BM_TurnedDisc)
    ->Args({1024, 0, 0, 960})
    ->Args({1024, 1, 0, 960})
    ->Args({1024, 1, 1, 960})
    ->Args({512, 1, 1, 440})
    ->Args({512, 1, 2, 440})
    ->Args({1024, 1, 2, 960})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// Prints the usual table as runs arrive and collects budget lines on the side, so the summary can
// follow the whole table in one block.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are used only when standard output is a terminal, which keeps redirected output
    // plain.
    BudgetReporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // Skipped runs are handled first because they returned before their counters were set;
            // the reason is kept so that the summary still mentions them.
            if (run.error_occurred) {
                lines_.push_back("  " + run.benchmark_name() + ": skipped (" + run.error_message + ")");
                continue;
            }
            const auto it = run.counters.find("frame_ms");
            // Passes over benchmarks without a frame time, such as BM_TurnedDisc.
            if (it == run.counters.end()) continue;
            char line[200];
            // The output is bounded by the buffer, so an overlong name is cut off instead of
            // overflowing it.
            std::snprintf(line, sizeof line, "  %-32s %7.2f ms = %5.1f %% of the %.1f ms frame",
                          run.benchmark_name().c_str(), it->second.value,
                          100.0 * it->second.value / kFrameBudgetMs, kFrameBudgetMs);
            lines_.emplace_back(line);
        }
    }
    void printSummary() const {
        std::printf("\nDrawing one frame, against the 60 Hz budget:\n");
        for (const auto& l : lines_) std::printf("%s\n", l.c_str());
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace

// Takes out this program's own options and passes the rest to the benchmark library, which would
// otherwise reject them as unrecognized. The loop starts at 0 because the library expects the
// program name first.
int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without a value fails this test, lands in rest and ends the program
        // with the unrecognized-argument error.
        if (a == "--scene" && i + 1 < argc) {
            sceneFile = argv[++i];
        } else if (a.rfind("--scene=", 0) == 0) {
            // Skips the 8 characters of "--scene=".
            sceneFile = a.substr(8);
        } else if (a == "--shot" && i + 1 < argc) {
            shotDir = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Initialize lowers n as it removes the flags it knows, so n, not rest.size(), is the valid
    // count afterwards.
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
