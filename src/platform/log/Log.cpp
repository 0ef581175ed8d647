#include "platform/log/Log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace platform {

Log::Log() = default;

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (path.empty()) return true;
    // A log made here is the user's alone, like the save (it may name their folders and files); one
    // that exists keeps its mode (it may be a terminal).
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "a");
    if (!file_) ::close(fd);
    return file_ != nullptr;
}

void Log::setEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

void Log::setVerbose(bool verbose) {
    std::lock_guard lock(mutex_);
    verbose_ = verbose;
}

void Log::setCapture(bool capture) {
    std::lock_guard lock(mutex_);
    // Turning capture off keeps the lines gathered so far; clearCaptured drops them.
    capture_ = capture;
}

std::vector<LogLine> Log::captured() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can read it while other threads log.
    return lines_;
}

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void Log::clearCaptured() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

namespace {

// Control characters as \xNN, so that text from files (an ad setting, a scene name) cannot move the
// cursor, clear a terminal or forge a line of its own. The C1 controls that UTF-8 writes as two bytes
// go the same way.
std::string_view printable(std::string_view text, std::string& buffer) {
    const auto control = [&](size_t i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return 1;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return 2;
        return 0;
    };
    size_t i = 0;
    while (i < text.size() && control(i) == 0) ++i;
    if (i == text.size()) return text;
    buffer.assign(text.substr(0, i));
    static const char* hex = "0123456789abcdef";
    while (i < text.size()) {
        const int n = control(i);
        if (n == 0) {
            buffer += text[i++];
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(n) - 1]);
        buffer += n == 1 ? "\\x" : "\\u00";
        buffer += hex[c >> 4];
        buffer += hex[c & 15];
        i += static_cast<size_t>(n);
    }
    return buffer;
}

}  // namespace

void Log::write(LogLevel level, std::string_view raw) {
    std::string buffer;
    const std::string_view text = printable(raw, buffer);
    std::lock_guard lock(mutex_);
    if (capture_) lines_.push_back({level, std::string(text)});
    if (level == LogLevel::Debug && !verbose_) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Info ? "info" : "debug";
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    if (file_) {
        std::fprintf(file_, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
        std::fflush(file_);
    }
}

std::string Log::number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace platform
