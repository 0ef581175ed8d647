#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/Key.hpp"

namespace app {

// One timed input of a script file.
struct ScriptEvent {
    // PointerDown, PointerMove and PointerUp come from pointer lines and are the steps of a drag line.
    enum class Kind {
        KeyDown,
        KeyUp,
        Tap,
        Press,
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchUp,
        FocusLost,
        FocusGained
    } kind;
    platform::Key key = platform::Key::None;
    glm::vec2 point{0.0f};  // Tap, pointer and touch steps: a point of the 1080 x 1920 reference canvas
    std::string object;     // Press: the name of the button's object
    long long touch = 0;    // Touch steps: which finger
};

// Timed inputs by frame (frame 1 is the first frame), in order within a frame:
//   <frame> key-down <KeyName> | <frame> key-up <KeyName> | <frame> tap <x> <y> |
//   <frame> pointer-down <x> <y> | <frame> pointer-move <x> <y> | <frame> pointer-up <x> <y> |
//   <frame> touch-down <finger> <x> <y> | <frame> touch-up <finger> <x> <y> |
//   <frame> press <object name> | <frame> drag <x1> <y1> <x2> <y2> <frames> |
//   <frame> focus-lost | <frame> focus-gained | # comment
// A drag puts the primary pointer down at (x1, y1) on its frame, moves it evenly to (x2, y2) over
// the given number of frames and lifts it there, as a finger does. Pointer lines give the press,
// the moves and the release one by one, as --record writes them; their points (and those of touch
// lines) may lie beside the canvas, in the bands of a window wider or taller than it. Focus lines
// stand for the window losing focus (or being minimised or hidden) and getting it back.
class Script {
public:
    // Parses the text; on a bad line returns nothing and sets `error` to "FILE:LINE: reason".
    static std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<Script> load(const std::string& file, std::string& error);

    // Far more than an hour of recorded input (a few MB): a bigger file is refused, not read.
    static constexpr size_t maxBytes = size_t{16} << 20;

    // The inputs of `frame`, in the order of their lines (a drag's steps included).
    std::vector<ScriptEvent> at(long long frame) const;
    bool empty() const { return events_.empty() && drags_.empty(); }

private:
    struct Drag {
        long long start = 0, frames = 0;
        glm::vec2 from{0.0f}, to{0.0f};
        int line = 0;
        long long endSoFar = 0;  // the last frame of this drag and of every drag before it in the list
    };
    // By frame: the line number and the input.
    std::map<long long, std::vector<std::pair<int, ScriptEvent>>> events_;
    std::vector<Drag> drags_;  // by start frame
};

// Feeds a script's events, or nothing, into the engine's input.
class ScriptEventSource final : public platform::EventSource {
public:
    // `press` clicks a named button (the user-interface system's press).
    ScriptEventSource(const Script* script, std::function<bool(platform::Scene&, const std::string&)> press);
    void poll(platform::Engine& engine, platform::Input& input) override;

private:
    const Script* script_;
    std::function<bool(platform::Scene&, const std::string&)> press_;
    long long frame_ = 0;
};

}  // namespace app
