#pragma once
#include <map>
#include <string>

#include "platform/data/ContentFiles.hpp"

namespace platform {

// Content held in memory, by reference ("scenes/scenes.json" -> its bytes): tests and the fuzzers
// build a whole content folder without touching the disk.
class MemoryContentFiles final : public ContentFiles {
public:
    MemoryContentFiles() = default;
    explicit MemoryContentFiles(const std::map<std::string, std::string>& files)
        : files_(files.begin(), files.end()) {}

    // Adds or replaces one file.
    void put(const std::string& relative, std::string bytes) { files_[relative] = std::move(bytes); }

    std::optional<std::string> locate(std::string_view relative, std::string& error) const override;
    std::optional<std::string> read(const std::string& located, std::string& error,
                                    size_t maxBytes = maxFileBytes) const override;

private:
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace platform
