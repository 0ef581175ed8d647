#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the game's content comes from: scenes/ (the scene list, scenes, templates) and assets/
// (pictures, sounds, fonts, the ad settings). Every content read goes through one of these, so a
// broken or hostile content folder is refused here, by name, and never hangs or crashes the game:
// the desktop form reads a folder on disk, the memory form serves tests and the fuzzers, and a
// phone's packaged assets or the web's preloaded files are one more form of the same interface.
// Reads are safe from any thread.
class ContentFiles {
public:
    // The most any one content file may hold (the largest the game ships is a few MB).
    static constexpr size_t maxFileBytes = size_t{64} << 20;

    virtual ~ContentFiles() = default;

    // Finds `relative` ("scenes/menu.json", "assets/art/star.svg"): a relative path with no ".."
    // whose file is a regular file inside its top folder (scenes/ or assets/), also once links are
    // followed. The name to read it by and to show in messages, or nothing with `error` set.
    virtual std::optional<std::string> locate(std::string_view relative, std::string& error) const = 0;
    // The whole of a file that locate() gave, at most `maxBytes`; nothing with `error` set (naming
    // the file) when it is missing, not a regular file (a FIFO would block for ever) or too large.
    virtual std::optional<std::string> read(const std::string& located, std::string& error,
                                            size_t maxBytes = maxFileBytes) const = 0;

    // locate() and read() in one step.
    std::optional<std::string> load(std::string_view relative, std::string& error,
                                    size_t maxBytes = maxFileBytes) const;
    // Whether `relative` is a reference that stays inside the content: not empty, not absolute, no
    // ".." part, no backslash; `error` says why not.
    static bool validReference(std::string_view relative, std::string& error);
};

}  // namespace platform
