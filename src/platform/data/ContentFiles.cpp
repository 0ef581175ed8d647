/*
 * Joins lookup and reading into one call, and judges by its text alone, without touching any
 * storage, whether a reference stays inside the content.
 */
#include "platform/data/ContentFiles.hpp"

namespace platform {

std::optional<std::string> ContentFiles::load(std::string_view relative, std::string& error,
                                              size_t maxBytes) const {
    const auto located = locate(relative, error);
    if (!located) return std::nullopt;
    return read(*located, error, maxBytes);
}

bool ContentFiles::validReference(std::string_view relative, std::string& error) {
    const std::string shown = "\"" + std::string(relative) + "\"";
    if (relative.empty()) {
        error = "an empty file name";
        return false;
    }
    if (relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
        relative.find('\0') != std::string_view::npos) {
        error = shown + " must be a relative path inside the content";
        return false;
    }
    // Compares whole parts between slashes, so "art/../x" is refused while "a..b" passes. The last
    // part has no slash after it: find gives npos, min cuts that to the size, and start then
    // passes the size and ends the loop.
    for (size_t start = 0; start <= relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        if (relative.substr(start, end - start) == "..") {
            error = shown + " must stay inside the content (no \"..\")";
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace platform
