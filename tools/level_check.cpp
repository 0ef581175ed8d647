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

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ContentDir.hpp"
#include "mapgen/PieceProof.hpp"
#include "mapgen/PieceTrial.hpp"

namespace {

std::vector<std::string> allPieces(const std::filesystem::path& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(root / "scenes" / "templates" / "pieces", ec)) {
        const std::string stem = f.path().stem().string();
        if (f.path().extension() == ".json" && stem.rfind("empty_", 0) != 0) names.push_back("pieces/" + stem);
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
std::string check(PieceTrial& trial, const std::filesystem::path& root, const std::string& name, bool verbose) {
    trial.setArena(PieceTrial::arenaFor(root, name));
    const PieceProof::Verdict v = PieceProof(trial).prove(name);
    if (!v.ok) return "FAIL " + name + ": " + v.failure;
    std::string line = "ok   " + name;
    if (verbose) {
        for (const auto& e : v.entries)
            line += "\n       " + e.label + ": cleared on frame " + std::to_string(e.frames) + " pressing at " +
                    pressList(e.presses) + " (" + std::to_string(e.pickups) + " pickups)";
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
    cli.add_option("--jobs", jobs, "Pieces checked at once, each in a process of its own")->check(CLI::Range(1, 64));
    cli.add_flag("--verbose", verbose, "Print the clearing presses of every entry");
    cli.add_option("pieces", pieces, "Template names (pieces/earth_03); all pieces when none");
    CLI11_PARSE(cli, argc, argv);

    const std::filesystem::path root = app::findContentDir(content, argv[0]);
    if (pieces.empty()) pieces = allPieces(root);
    if (pieces.empty()) {
        std::fprintf(stderr, "level_check: no pieces under %s\n", (root / "scenes/templates/pieces").c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();

    // The game keeps process-wide slots (Instance, counters), so parallel checks need processes.
    jobs = std::min<int>(jobs, static_cast<int>(pieces.size()));
    std::vector<std::filesystem::path> reports;
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
        reports.push_back(std::filesystem::temp_directory_path() /
                          ("orbit-level-check-" + std::to_string(::getpid()) + "-" + std::to_string(k) + ".txt"));
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("level_check: fork");
            return 1;
        }
        if (pid == 0) {
            PieceTrial trial(root, PieceTrial::Arena{});
            std::ofstream out(reports.back());
            for (size_t i = static_cast<size_t>(k); i < pieces.size(); i += static_cast<size_t>(jobs))
                out << i << '\t' << check(trial, root, pieces[i], verbose) << '\x1e' << std::flush;
            std::_Exit(out ? 0 : 3);
        }
        workers.push_back(pid);
    }

    bool workerFailed = false;
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) workerFailed = true;
    }
    std::vector<std::string> lines(pieces.size());
    for (const auto& report : reports) {
        std::ifstream in(report);
        std::string record;
        while (std::getline(in, record, '\x1e')) {
            const auto tab = record.find('\t');
            if (tab == std::string::npos) continue;
            const size_t index = std::stoul(record.substr(0, tab));
            if (index < lines.size()) lines[index] = record.substr(tab + 1);
        }
        std::error_code ec;
        std::filesystem::remove(report, ec);
    }

    int failures = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (lines[i].empty()) lines[i] = "FAIL " + pieces[i] + ": its check did not finish (the checker crashed)";
        const bool failed = lines[i].rfind("FAIL", 0) == 0;
        failures += failed;
        if (failed || verbose) std::printf("%s\n", lines[i].c_str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("level_check: %zu pieces, %d failed, %.1f s\n", pieces.size(), failures, seconds);
    return failures > 0 || workerFailed ? 1 : 0;
}
