// Frame costs of the headless engine: the worst frame while the store commits in the background
// against the same run with commits off, and how much faster than real time the Earth stage and the
// endless run (a hundred hidden pieces) run, with the user interface system attached as in the game.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GameRegistry.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Writes keys at a steady rate, like the displays and pickups of a busy run.
struct KeyWriter : platform::Component {
    double perSecond = 200;
    double owed = 0;
    int next = 0;
    static void fields(platform::Fields<KeyWriter>&) {}
    void frameTick() override {
        owed += perSecond / 60.0;
        for (; owed >= 1.0; owed -= 1.0) {
            store().setInt("bench" + std::to_string(next % 500), next);
            ++next;
        }
    }
};

struct Run {
    platform::Log log;
    platform::Registry registry;
    std::filesystem::path dir;
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<platform::Engine> engine;
    platform::UiSystem ui;

    explicit Run(bool commits, int scene = 3) {
        log.setEcho(false);
        registerAllComponents(registry);
        registry.add<KeyWriter>("KeyWriter");
        dir = std::filesystem::temp_directory_path() / ("orbit-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::StoreOptions options;
        options.commits = commits;
        store = std::make_unique<platform::Store>(dir / "save.db", log, options);
        engine = std::make_unique<platform::Engine>(platform::EngineConfig{ORBIT_CONTENT_DIR}, registry,
                                                    *store, log);
        engine->addSystem(&ui);
        platform::Random::seed(3);
        if (!engine->startScene(scene))
            std::fprintf(stderr, "scene %d: %s\n", scene, engine->lastError().c_str());
        engine->scene()->create("Writer").add<KeyWriter>();
    }
    ~Run() {
        engine.reset();
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // The slowest of `frames` frames, in microseconds.
    double worstFrame(int frames) {
        double worst = 0;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            engine->frame(1.0 / 60.0);
            worst = std::max(worst, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        return worst;
    }
};

void BM_WorstFrameWithCommits(benchmark::State& state) {
    const bool commits = state.range(0) != 0;
    double worst = 0;
    for (auto _ : state) {
        Run run(commits);
        run.worstFrame(60);  // warm-up: the first frames build caches
        worst = run.worstFrame(1200);
    }
    state.counters["worst_frame_us"] = worst;
    state.SetLabel(commits ? "commits on" : "commits off");
}
BENCHMARK(BM_WorstFrameWithCommits)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

// Arg: the scene (3 Earth, 2 the endless run).
void BM_FasterThanRealTime(benchmark::State& state) {
    Run run(true, static_cast<int>(state.range(0)));
    constexpr int kFrames = 3000;
    double factor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) run.engine->frame(1.0 / 60.0);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        factor = (kFrames / 60.0) / seconds;
    }
    state.counters["x_real_time"] = factor;
}
BENCHMARK(BM_FasterThanRealTime)->Arg(3)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Ratios against the targets, in one run so the machine's noise cancels out.
    double with = 0, without = 0;
    for (int i = 0; i < 3; ++i) {
        Run a(true);
        a.worstFrame(60);
        with += a.worstFrame(1200);
        Run b(false);
        b.worstFrame(60);
        without += b.worstFrame(1200);
    }
    std::printf("worst frame, commits on / off: %.2f (target <= 1.10)\n", with / without);
    for (const auto& [scene, label] : {std::pair{3, "Earth stage"}, std::pair{2, "endless run"}}) {
        Run r(true, scene);
        const auto t0 = Clock::now();
        for (int i = 0; i < 6000; ++i) r.engine->frame(1.0 / 60.0);
        const double factor = 100.0 / std::chrono::duration<double>(Clock::now() - t0).count();
        std::printf("headless %s: %.0f x real time (target >= 1000)\n", label, factor);
    }
    benchmark::Shutdown();
    return 0;
}
