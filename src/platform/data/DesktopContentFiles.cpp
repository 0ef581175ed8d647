/*
 * Serves content from a folder on disk in two steps. Lookup checks the reference as text, then
 * resolves links on both the top folder and the file to see that one still lies in the other.
 * Reading takes the located name, opens it without waiting, and judges type and size on the open
 * descriptor before any bytes are fetched. Both report failure through the error text and an empty
 * result.
 */
#include "platform/data/DesktopContentFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Compares part by part rather than as text, so "/c/assets2/x" is not inside "/c/assets". The
// folder itself does not count as inside. Both paths must already be canonical, or links and ".."
// would mislead the comparison.
bool inside(const fs::path& file, const fs::path& folder) {
    const auto [f, d] = std::mismatch(file.begin(), file.end(), folder.begin(), folder.end());
    return d == folder.end() && f != file.end();
}

}  // namespace

const DesktopContentFiles& DesktopContentFiles::anywhere() {
    // The empty root makes locate() fail every time, while read() never looks at the root.
    static const DesktopContentFiles files{fs::path()};
    return files;
}

std::optional<std::string> DesktopContentFiles::locate(std::string_view relative, std::string& error) const {
    if (root_.empty()) {
        error = "no content folder to find \"" + std::string(relative) + "\" in";
        return std::nullopt;
    }
    if (!validReference(relative, error)) return std::nullopt;
    const std::string_view top = relative.substr(0, relative.find('/'));
    const fs::path named = root_ / relative;
    std::error_code ec;
    // The top folder is resolved too, so when assets/ is itself a link, its files are compared
    // with the link's destination.
    const fs::path topFolder = fs::canonical(root_ / top, ec);
    const fs::path file = ec ? fs::path() : fs::canonical(named, ec);
    if (ec) {
        error = named.string() + ": no such file";
        return std::nullopt;
    }
    // A reference without a slash is its own top, as in "menu.json", and names nothing below a top
    // folder.
    if (!fs::is_regular_file(file, ec) || top == relative) {
        error = named.string() + ": not a regular file";
        return std::nullopt;
    }
    if (!inside(file, topFolder)) {
        error = named.string() + " leads out of " + std::string(top) + "/ (to " + file.string() + ")";
        return std::nullopt;
    }
    return named.string();
}

std::optional<std::string> DesktopContentFiles::read(const std::string& located, std::string& error,
                                                     size_t maxBytes) const {
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(located.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = located + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> out;
    // Asks the descriptor, not the name, so the file checked is the one read even if the name is
    // replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = located + ": not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = located + ": " + std::to_string(info.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " a content file may hold";
    } else {
        std::string bytes(static_cast<size_t>(info.st_size), '\0');
        size_t got = 0;
        // One read may give fewer bytes than asked for, or be interrupted by a signal. A file that
        // shrank gives 0 early, leaving got short, and no partial text is returned.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == bytes.size())
            out = std::move(bytes);
        else
            error = located + ": cannot be read (it changed while being read)";
    }
    ::close(fd);
    return out;
}

}  // namespace platform
