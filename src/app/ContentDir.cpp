#include "app/ContentDir.hpp"

#include <system_error>

namespace app {

namespace {
// From the installed executable's folder to the installed content, as the build set them (bin/ or
// games/ beside share/). Relative, so an installed tree can move as a whole.
#ifndef ORBIT_CONTENT_FROM_BINDIR
#define ORBIT_CONTENT_FROM_BINDIR "../share/orbit-hop"
#endif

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
    if (!option.empty()) {
        found.tried = {option};
    } else {
        const auto base = executable.parent_path();
        found.tried = {(base / ORBIT_CONTENT_FROM_BINDIR).lexically_normal(), base};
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
