// Shares a list of items out over forked worker processes and gathers one line of text per item.
// The game keeps process-wide slots (Instance, counters, balances), so parallel runs of it need
// processes, not threads.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct WorkerResults {
    std::vector<std::string> texts;  // per item; empty where its worker died before writing it
    bool workersExitedCleanly = true;
};

// `makeWork` runs once in each worker and returns the callable that turns an item index into its
// text, so a worker can set up something costly (a loaded engine) once for all its items. Nullopt
// when a worker could not be started; `tool` names the failure.
template <class MakeWork>
std::optional<WorkerResults> runInWorkers(const char* tool, size_t count, int jobs, MakeWork makeWork) {
    const size_t workerCount = std::max<size_t>(1, std::min(count, static_cast<size_t>(jobs)));
    std::vector<std::filesystem::path> reports;
    std::vector<pid_t> workers;
    bool started = true;
    for (size_t k = 0; k < workerCount && count > 0; ++k) {
        reports.push_back(
            std::filesystem::temp_directory_path() /
            (std::string(tool) + "-" + std::to_string(::getpid()) + "-" + std::to_string(k) + ".txt"));
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror((std::string(tool) + ": fork").c_str());
            started = false;
            break;
        }
        if (pid == 0) {
            auto work = makeWork();
            std::ofstream out(reports.back());
            for (size_t i = k; i < count; i += workerCount)
                out << i << '\t' << work(i) << '\x1e' << std::flush;
            std::_Exit(out ? 0 : 3);
        }
        workers.push_back(pid);
    }

    WorkerResults results;
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) results.workersExitedCleanly = false;
    }
    results.texts.resize(count);
    // Records end in a character no text holds, so a text may span lines.
    for (const auto& report : reports) {
        std::ifstream in(report);
        std::string record;
        while (std::getline(in, record, '\x1e')) {
            const auto tab = record.find('\t');
            if (tab == std::string::npos) continue;
            const size_t index = std::stoul(record.substr(0, tab));
            if (index < count) results.texts[index] = record.substr(tab + 1);
        }
        std::error_code ec;
        std::filesystem::remove(report, ec);
    }
    if (!started) return std::nullopt;
    return results;
}

}  // namespace tools
