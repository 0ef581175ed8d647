/*
 * Finds the content folder by testing candidates in order and stopping at the first that holds
 * scenes/scenes.json. The candidates stay in the result, so error() can name them when dir is left
 * empty.
 */
#include "app/ContentDir.hpp"

#include <system_error>

namespace app {

namespace {
bool hasContent(const std::filesystem::path& dir) {
    // With an error code, a folder that can't be read counts as having no content instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scenes" / "scenes.json", ec);
}
}  // namespace

std::string ContentDir::error() const {
    std::string where;
    for (const auto& t : tried) where += (where.empty() ? "" : ", ") + t.string();
    return "no game content (scenes/scenes.json) in " + (where.empty() ? std::string("any folder") : where) +
           "; give the folder that holds scenes/ and assets/ with --content";
}

ContentDir findContentDir(const std::string& option, const std::filesystem::path& executable) {
    ContentDir found;
    // A given option is the sole candidate, so a wrong one fails instead of falling back to
    // another folder.
    if (!option.empty()) {
        found.tried = {option};
    } else {
        const auto base = executable.parent_path();
        // For /opt/game/bin/run this tries /opt/game/share/orbit-hop, then /opt/game/bin.
        found.tried = {(base / ".." / "share" / "orbit-hop").lexically_normal(), base};
    }
    for (const auto& candidate : found.tried)
        if (hasContent(candidate)) {
            found.dir = candidate;
            break;
        }
    return found;
}

ContentDir findContentDir(const std::string& option, const char* argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    // If the link can't be resolved, argv0 is taken relative to the working directory, with null
    // treated as empty.
    return findContentDir(option, ec ? std::filesystem::absolute(argv0 ? argv0 : "", ec) : exe);
}

}  // namespace app
