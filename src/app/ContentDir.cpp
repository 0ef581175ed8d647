#include "app/ContentDir.hpp"

#include <system_error>

namespace app {

namespace {
bool hasContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "scenes" / "scenes.json", ec);
}
}  // namespace

std::filesystem::path findContentDir(const std::string& option, const char* argv0) {
    if (!option.empty()) return option;
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    const auto base = ec ? std::filesystem::path(argv0 ? argv0 : "").parent_path() : exe.parent_path();
    for (const auto& candidate : {base / ".." / "share" / "orbit-hop", base, base / ".."})
        if (hasContent(candidate)) return candidate;
    return ORBIT_SOURCE_CONTENT;
}

}  // namespace app
