// Cost of the saved-state store's reads and writes on the main thread, with the writer thread committing
// to a real file in the background. The budget is 100 ns per operation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Store.hpp"

namespace {

constexpr double kTargetNs = 100.0;

// One store in a fresh temporary folder, filled like a game's save: the named keys plus families.
class BenchStore {
public:
    explicit BenchStore(bool commits) {
        dir_ = std::filesystem::temp_directory_path() / ("orbit-bench-store-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_.setEcho(false);
        store_ = std::make_unique<platform::Store>(dir_ / "save.db", log_);
        store_->setCommitsEnabled(commits);
        for (int i = 0; i < 25; ++i) {
            store_->setInt("MustTakeReward" + std::to_string(i), 0);
            store_->setInt("TakeAcheiveNo" + std::to_string(i), 0);
        }
        for (int i = 1; i <= 12; ++i) store_->setInt("isSelected_" + std::to_string(i), i == 1);
        store_->setInt("coins", 100);
        store_->setInt("AllMoney", 100);
        store_->setInt("SkinId", 3);
        store_->setFloat("Music", 1.f);
        store_->setString("Language", "Eng");
        store_->flush();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    platform::Store& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    platform::Log log_;
    std::unique_ptr<platform::Store> store_;
};

void BM_StoreRead(benchmark::State& state) {
    BenchStore store(true);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("SkinId"));
}
BENCHMARK(BM_StoreRead)->UseRealTime();

void BM_StoreWrite(benchmark::State& state) {
    BenchStore store(true);
    int32_t coins = 0;
    // A new value every time, so every write marks the key dirty for the writer thread.
    for (auto _ : state) (*store).setInt("coins", ++coins);
}
BENCHMARK(BM_StoreWrite)->UseRealTime();

// The same write with the writer thread idle: shows what the background commits cost the main thread.
void BM_StoreWriteNoCommits(benchmark::State& state) {
    BenchStore store(false);
    int32_t coins = 0;
    for (auto _ : state) (*store).setInt("coins", ++coins);
}
BENCHMARK(BM_StoreWriteNoCommits)->UseRealTime();

// Rewriting a value the key already holds, as the achievements screen does for 25 keys every frame.
void BM_StoreWriteUnchanged(benchmark::State& state) {
    BenchStore store(true);
    for (auto _ : state) (*store).setInt("MustTakeReward7", 0);
}
BENCHMARK(BM_StoreWriteUnchanged)->UseRealTime();

void BM_StoreReadMissing(benchmark::State& state) {
    BenchStore store(true);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("SaveScore", 7));
}
BENCHMARK(BM_StoreReadMissing)->UseRealTime();

// The text read the translated texts do every frame; it returns a std::string ("Eng" fits in the
// small-string buffer, so this does not allocate either).
void BM_StoreReadString(benchmark::State& state) {
    BenchStore store(true);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getString("Language"));
}
BENCHMARK(BM_StoreReadString)->UseRealTime();

// Not a main-thread cost: one synchronous commit of N changed keys (what a pause or close pays).
void BM_StoreFlush(benchmark::State& state) {
    BenchStore store(false);
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("key" + std::to_string(i));
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& key : keys) (*store).setInt(key, round);
        (*store).flush();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StoreFlush)->Arg(2)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Collects ns per operation of the main-thread benchmarks for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so logs stay readable.
    SummaryReporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.error_occurred || name.rfind("BM_StoreFlush", 0) == 0) continue;
            const double ns = run.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            results_.emplace_back(name, ns);
        }
    }
    void printSummary() const {
        std::printf("\nAgainst the %.0f ns budget per main-thread operation:\n", kTargetNs);
        for (const auto& [name, ns] : results_)
            std::printf("  %-36s %8.1f ns  = %5.2f x budget  %s\n", name.c_str(), ns, ns / kTargetNs,
                        ns < kTargetNs ? "ok" : "OVER");
    }

private:
    std::vector<std::pair<std::string, double>> results_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
