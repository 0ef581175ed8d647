// Proves that every map piece can be cleared: each piece is built in the real engine with the
// turning planet and the character, from every way the game can show it (standing, or falling with
// no jump left), and a bounded, repeatable search over jump timings must find presses that clear it
// in a real run; nothing solid or hazardous may wait where the piece begins.
//
//   level_check [--content DIR] [--jobs N] [--verbose] [piece ...]
//
// Pieces are template names such as pieces/earth_03; with none given, every template under
// scenes/templates/pieces/ except the empty maps is checked. Exit code 0 when all pass, 1 when a
// piece fails (each failure names the piece and why), 2 for bad arguments.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WorkerProcesses.hpp"
#include "app/ContentDir.hpp"
#include "planner/PieceProof.hpp"
#include "planner/PieceTrial.hpp"

namespace {

std::vector<std::string> allPieces(const std::filesystem::path& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(root / "scenes" / "templates" / "pieces", ec)) {
        const std::string stem = f.path().stem().string();
        if (f.path().extension() == ".json" && stem.rfind("empty_", 0) != 0)
            names.push_back("pieces/" + stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string pressList(const std::vector<int>& presses) {
    std::string s;
    for (int p : presses) s += (s.empty() ? "" : " ") + std::to_string(p);
    return s;
}

// One line per piece: "ok <name> ..." or "FAIL <name>: <why>".
std::string check(PieceTrial& trial, const std::filesystem::path& root, const std::string& name,
                  bool verbose) {
    std::string error;
    const auto arena = PieceTrial::arenaFor(root, name, error);
    if (!arena) return "FAIL " + name + ": no run scene to play it in: " + error;
    trial.setArena(*arena);
    const PieceProof::Verdict v = PieceProof(trial).prove(name);
    if (!v.ok) return "FAIL " + name + ": " + v.failure;
    std::string line = "ok   " + name;
    if (verbose) {
        for (const auto& e : v.entries)
            line += "\n       " + e.label + ": cleared on frame " + std::to_string(e.frames) +
                    " pressing at " + pressList(e.presses) + " (" + std::to_string(e.pickups) + " pickups)";
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Proves that every map piece can be cleared.", "level_check"};
    std::string content;
    int jobs = 2;
    bool verbose = false;
    std::vector<std::string> pieces;
    cli.add_option("--content", content, "Folder that holds scenes/ and assets/");
    cli.add_option("--jobs", jobs, "Pieces checked at once, each in a process of its own")
        ->check(CLI::Range(1, 64));
    cli.add_flag("--verbose", verbose, "Print the clearing presses of every entry");
    cli.add_option("pieces", pieces, "Template names (pieces/earth_03); all pieces when none");
    CLI11_PARSE(cli, argc, argv);

    const app::ContentDir found = app::findContentDir(content, argv[0]);
    if (!found) {
        std::fprintf(stderr, "level_check: %s\n", found.error().c_str());
        return 1;
    }
    const std::filesystem::path root = found.dir;
    if (pieces.empty()) pieces = allPieces(root);
    if (pieces.empty()) {
        std::fprintf(stderr, "level_check: no pieces under %s\n", (root / "scenes/templates/pieces").c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();

    auto results = tools::runInWorkers("level_check", pieces.size(), jobs, [&] {
        return [&, trial = std::make_unique<PieceTrial>(root, PieceTrial::Arena{})](size_t i) {
            return check(*trial, root, pieces[i], verbose);
        };
    });
    if (!results) return 1;
    std::vector<std::string>& lines = results->texts;

    int failures = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (lines[i].empty())
            lines[i] = "FAIL " + pieces[i] + ": its check did not finish (the checker crashed)";
        const bool failed = lines[i].rfind("FAIL", 0) == 0;
        failures += failed;
        if (failed || verbose) std::printf("%s\n", lines[i].c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("level_check: %zu pieces, %d failed, %.1f s\n", pieces.size(), failures, seconds);
    return failures > 0 || !results->workersExitedCleanly ? 1 : 0;
}
