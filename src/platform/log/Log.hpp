#pragma once
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The developer log: information and error lines, and the diagnostic lines of debug level, which
// are echoed and written only when asked for (--verbose) but always captured. Players never see it.
// Thread-safe, since the store's writer thread may report a failed commit.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void debug(std::string_view text);
    void info(std::string_view text);
    void error(std::string_view text);

    // Lines also go to this file (appended); an empty path stops writing to a file.
    bool openFile(const std::string& path);
    // Stop or resume echoing to stderr (tests and benchmarks keep the terminal quiet).
    void setEcho(bool echo);
    // Echo and write the debug lines too.
    void setVerbose(bool verbose);
    // Keep every line in memory so tests can assert on it.
    void setCapture(bool capture);
    std::vector<LogLine> captured() const;
    bool contains(std::string_view text) const;
    // How many captured lines equal `text` exactly.
    int count(std::string_view text) const;
    void clearCaptured();

    // A number as log lines write it: printf's %g (six significant digits, no trailing zeros).
    static std::string number(double v);

private:
    void write(LogLevel level, std::string_view text);

    mutable std::mutex mutex_;
    bool echo_ = true;
    bool verbose_ = false;
    bool capture_ = false;
    std::FILE* file_ = nullptr;
    std::vector<LogLine> lines_;
};

}  // namespace platform
