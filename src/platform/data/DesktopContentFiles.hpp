#pragma once
#include <filesystem>
#include <vector>

#include "platform/data/ContentFiles.hpp"

namespace platform {

// The content as a folder on disk (the build tree, an installed share folder, --content). The top
// folders themselves may be links (a build tree links scenes/ and assets/ from its sources); below
// them, a link that leads out is refused like a ".." path, unless it leads into one of `linkFolders`.
class DesktopContentFiles final : public ContentFiles {
public:
    explicit DesktopContentFiles(
        std::filesystem::path root,
        const std::vector<std::filesystem::path>& linkFolders = packagedLinkFolders());

    std::optional<std::string> locate(std::string_view relative, std::string& error) const override;
    std::optional<std::string> read(const std::string& located, std::string& error,
                                    size_t maxBytes = maxFileBytes) const override;

    // Reads files the program names itself (a tool's scene file, a system font); locates nothing.
    static const DesktopContentFiles& anywhere();
    // The folders outside the content that a package's own links lead into, as the build was told
    // (ORBIT_CONTENT_LINK_FOLDERS; the Debian package's fonts are links to fonts-dejavu-core's).
    // None unless a packager names them.
    static std::vector<std::filesystem::path> packagedLinkFolders();

private:
    std::filesystem::path root_;
    std::vector<std::filesystem::path> linkFolders_;  // without links, so a found file compares
};

}  // namespace platform
