#pragma once
#include <filesystem>

#include "platform/data/ContentFiles.hpp"

namespace platform {

// The content as a folder on disk (the build tree, an installed share folder, --content). The top
// folders themselves may be links (a build tree links scenes/ and assets/ from its sources); below
// them, a link that leads out is refused like a ".." path.
class DesktopContentFiles final : public ContentFiles {
public:
    explicit DesktopContentFiles(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> locate(std::string_view relative, std::string& error) const override;
    std::optional<std::string> read(const std::string& located, std::string& error,
                                    size_t maxBytes = maxFileBytes) const override;

    // Reads files the program names itself (a tool's scene file, a system font); locates nothing.
    static const DesktopContentFiles& anywhere();

private:
    std::filesystem::path root_;
};

}  // namespace platform
