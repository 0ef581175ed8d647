#include "platform/log/Log.hpp"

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
    file_ = std::fopen(path.c_str(), "a");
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
    capture_ = capture;
}

std::vector<LogLine> Log::captured() const {
    std::lock_guard lock(mutex_);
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

void Log::write(LogLevel level, std::string_view text) {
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
