/*
 * Serves content from a map of references to bytes: locate checks a reference and that it exists,
 * and the text it hands back is the very key that read looks up.
 */
#include "platform/data/MemoryContentFiles.hpp"

namespace platform {

std::optional<std::string> MemoryContentFiles::locate(std::string_view relative, std::string& error) const {
    if (!validReference(relative, error)) return std::nullopt;
    if (files_.find(relative) == files_.end()) {
        error = std::string(relative) + ": no such file";
        return std::nullopt;
    }
    return std::string(relative);
}

std::optional<std::string> MemoryContentFiles::read(const std::string& located, std::string& error,
                                                    size_t maxBytes) const {
    const auto it = files_.find(located);
    if (it == files_.end()) {
        error = located + ": no such file";
        return std::nullopt;
    }
    // A file of exactly maxBytes passes. What is returned is a copy, so a later put does not
    // change it.
    if (it->second.size() > maxBytes) {
        error = located + ": " + std::to_string(it->second.size()) + " bytes, more than the " +
                std::to_string(maxBytes) + " a content file may hold";
        return std::nullopt;
    }
    return it->second;
}

}  // namespace platform
