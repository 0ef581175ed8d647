#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/data/DesktopContentFiles.hpp"

struct SDL_Texture;

namespace platform {

class Window;

// The text fonts' files (DejaVu Sans covers Latin and Cyrillic).
struct FontFiles {
    std::string regular;
    std::string bold;
    // The fonts the game ships, under `contentDir`'s assets/fonts/: every target draws with the
    // same ones, and none is looked for among the system's fonts.
    static FontFiles in(const std::filesystem::path& contentDir);
};

// One rendered line of text: white on transparent, tinted when drawn.
struct TextLine {
    SDL_Texture* texture = nullptr;  // owned by the cache; nullptr for an empty line or no font
    glm::ivec2 size{0};              // pixels
};

// Lines of UTF-8 text rendered with SDL2_ttf, cached by text, pixel size and style. Lines are rendered
// white so a change of colour (a fade) needs no new texture. Entries not drawn for a while are dropped,
// so a counting score does not pile up textures. A missing font logs one line and draws no text.
class TextCache {
public:
    // Fonts are read through `files` and opened on first use; the window and the files must outlive
    // the cache.
    TextCache(Window& window, FontFiles fonts, const ContentFiles& files = DesktopContentFiles::anywhere());
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // One line (no '\n') whose line height is about `linePixels`.
    TextLine line(const std::string& text, float linePixels, bool bold);
    // Width in pixels of one line at this line height, without rendering it (0 without a font).
    float width(const std::string& text, float linePixels, bool bold);
    // Distance between baselines for this line height, in pixels (0 without a font).
    float lineSkip(float linePixels, bool bold);
    // Drops lines that have not been drawn for a couple of seconds of frames.
    void endFrame();

    // Counters for tests and benchmarks.
    int textureCount() const;
    int renders() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
