/*
 * Reads a text of timed inputs and plays it into the engine's input, frame by frame. load() hands
 * the file's text to parse(), which files plain inputs under their frame in events_ and keeps
 * drags apart in drags_. Script::at() merges the two for one frame, and ScriptEventSource::poll()
 * asks it for the next frame on each call and carries out what it gets. Parsing ends at the first
 * bad line, so a script is taken whole or not at all.
 */
#include "app/Script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

namespace {
// The carriage return is cut too, so files with Windows line ends parse the same.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
// The edges count as inside: (1080, 1920) is accepted.
bool onCanvas(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= 1080 && p.y <= 1920;
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    if (text.size() > maxBytes) {
        error = file + ": " + std::to_string(text.size()) + " bytes; a script holds at most " +
                std::to_string(maxBytes);
        return std::nullopt;
    }
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Takes lineNo and raw by reference, so the message names the line being read at the time of
    // the call, as in file:12: reason: "text".
    auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(lineNo) + ": " + why + ": \"" + trim(raw) + "\"";
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches the one an
        // editor shows.
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        long long frame = 0;
        std::string verb;
        // poll() counts from 1, so an event on frame 0 would never come up.
        if (!(words >> frame) || frame < 1) return fail("a line starts with a frame number from 1");
        if (!(words >> verb)) return fail("missing action");
        ScriptEvent ev{ScriptEvent::Kind::Tap};
        if (verb == "key-down" || verb == "key-up") {
            // Key names may hold spaces ("Left Shift"): the rest of the line is the name.
            std::string name;
            std::getline(words, name);
            name = trim(name);
            if (name.empty()) return fail("expected a key name");
            ev.kind = verb == "key-down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
            ev.key = platform::keyFromName(name);
            if (ev.key == platform::Key::None) return fail("unknown key \"" + name + "\"");
        } else if (verb == "tap") {
            float x = 0, y = 0;
            std::string extra;
            // Reading one more word after the numbers catches trailing text: "tap 10 20 30" is
            // refused.
            if (!(words >> x >> y) || (words >> extra)) return fail("expected tap <x> <y>");
            if (!onCanvas({x, y})) return fail("tap point outside the 1080 x 1920 canvas");
            ev.kind = ScriptEvent::Kind::Tap;
            ev.point = {x, y};
        } else if (verb == "drag") {
            glm::vec2 from{0.0f}, to{0.0f};
            long long frames = 0;
            std::string extra;
            if (!(words >> from.x >> from.y >> to.x >> to.y >> frames) || (words >> extra))
                return fail("expected drag <x1> <y1> <x2> <y2> <frames>");
            if (!onCanvas(from) || !onCanvas(to)) return fail("drag point outside the 1080 x 1920 canvas");
            // The limit on the starting frame keeps start + frames far from overflowing in the
            // sums below and in at().
            if (frames < 1 || frames > 100000 || frame > 1'000'000'000'000LL)
                return fail("a drag lasts 1 to 100000 frames");
            // Kept as one line and stepped when its frames come: a long drag costs no more than a tap.
            script.drags_.push_back({frame, frames, from, to, lineNo});
            continue;
        } else if (verb == "pointer-down" || verb == "pointer-move" || verb == "pointer-up" ||
                   verb == "touch-down" || verb == "touch-up") {
            const bool touch = verb.rfind("touch", 0) == 0;
            const std::string form =
                touch ? "expected " + verb + " <finger> <x> <y>" : "expected " + verb + " <x> <y>";
            float x = 0, y = 0;
            std::string extra;
            if (touch && !(words >> ev.touch)) return fail(form);
            if (!(words >> x >> y) || (words >> extra)) return fail(form);
            // Beside the canvas is fine; a number far out of any window is not.
            constexpr float kFar = 1e6f;
            // The finite test is needed by itself, since a comparison with NaN is false and would
            // pass the range test.
            if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kFar || std::abs(y) > kFar)
                return fail("point too far outside the canvas");
            ev.point = {x, y};
            if (verb == "pointer-down")
                ev.kind = ScriptEvent::Kind::PointerDown;
            else if (verb == "pointer-move")
                ev.kind = ScriptEvent::Kind::PointerMove;
            else if (verb == "pointer-up")
                ev.kind = ScriptEvent::Kind::PointerUp;
            else
                ev.kind =
                    touch && verb == "touch-down" ? ScriptEvent::Kind::TouchDown : ScriptEvent::Kind::TouchUp;
        } else if (verb == "focus-lost" || verb == "focus-gained") {
            std::string extra;
            if (words >> extra) return fail("expected " + verb + " alone");
            ev.kind = verb == "focus-lost" ? ScriptEvent::Kind::FocusLost : ScriptEvent::Kind::FocusGained;
        } else if (verb == "press") {
            std::string rest;
            std::getline(words, rest);
            ev.kind = ScriptEvent::Kind::Press;
            ev.object = trim(rest);
            if (ev.object.empty()) return fail("expected press <object name>");
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        // The line number goes along so that at() can put drags and plain inputs of one frame back
        // in written order. Lines need not be sorted by frame, as the map looks them up by number.
        script.events_[frame].push_back({lineNo, std::move(ev)});
    }
    // at() searches the drags by start with a binary search, which needs them sorted.
    std::stable_sort(script.drags_.begin(), script.drags_.end(),
                     [](const Drag& a, const Drag& b) { return a.start < b.start; });
    long long latest = 0;
    // endSoFar is the latest end among this drag and those before it. With a drag of 100 frames
    // from frame 10 and one of 5 frames from frame 50, both hold 110, although the second ends at
    // 55.
    for (Drag& d : script.drags_) latest = d.endSoFar = std::max(latest, d.start + d.frames);
    return script;
}

std::optional<Script> Script::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    // Read a little past the limit, so that parse() can say how far over it is without taking it all.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer is the usual case; cutting to the count read drops the zero
    // bytes left over.
    text.resize(static_cast<size_t>(in.gcount()));
    return parse(text, file, error);
}

// Gathers the inputs due on one frame, each with its line number until the order is settled. It
// changes nothing in the script, so frames may be asked for in any order.
std::vector<ScriptEvent> Script::at(long long frame) const {
    std::vector<std::pair<int, ScriptEvent>> due;
    if (auto it = events_.find(frame); it != events_.end()) due = it->second;
    // Drags that began by this frame, newest first; endSoFar stops the walk at the ones long over.
    auto begun = std::upper_bound(drags_.begin(), drags_.end(), frame,
                                  [](long long f, const Drag& d) { return f < d.start; });
    const size_t firstPlain = due.size();
    while (begun != drags_.begin()) {
        const Drag& d = *--begun;
        // No earlier drag reaches this frame either, so the walk can stop. The next test skips
        // just one finished drag: on frame 80 of the example in parse(), the second drag is passed
        // over and the first still moves.
        if (d.endSoFar < frame) break;
        if (d.start + d.frames < frame) continue;
        using K = ScriptEvent::Kind;
        if (frame == d.start) due.push_back({d.line, {K::PointerDown, platform::Key::None, d.from, {}}});
        // A drag of 4 frames from frame 10 presses on 10, moves on 11 to 14 at 0.25, 0.5, 0.75 and
        // 1 of the way, and releases on 14 after the last move.
        if (frame > d.start) {
            const float t = static_cast<float>(frame - d.start) / static_cast<float>(d.frames);
            due.push_back({d.line, {K::PointerMove, platform::Key::None, d.from + (d.to - d.from) * t, {}}});
        }
        if (frame == d.start + d.frames)
            due.push_back({d.line, {K::PointerUp, platform::Key::None, d.to, {}}});
    }
    std::vector<ScriptEvent> out;
    out.reserve(due.size());
    // No drag added a step, and parse() stored the plain inputs in line order already, so no sort
    // is needed.
    if (firstPlain == due.size()) {
        for (auto& [line, ev] : due) out.push_back(std::move(ev));
        return out;
    }
    // In the order of their lines, as they are written; a drag's own steps keep theirs.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, ev] : due) out.push_back(std::move(ev));
    return out;
}

// The script is held by pointer, not copied, so it must outlive this source. It may be null, and
// then poll() just counts frames.
ScriptEventSource::ScriptEventSource(const Script* script,
                                     std::function<bool(platform::Scene&, const std::string&)> press)
    : script_(script), press_(std::move(press)) {}

void ScriptEventSource::poll(platform::Engine& engine, platform::Input& input) {
    // Goes up once per call, before the lookup, so the first poll plays frame 1; poll() must run
    // exactly once a frame to keep the script in time.
    ++frame_;
    if (!script_) return;
    for (const auto& ev : script_->at(frame_)) {
        switch (ev.kind) {
            case ScriptEvent::Kind::KeyDown:
                input.pressKey(ev.key);
                break;
            case ScriptEvent::Kind::KeyUp:
                input.releaseKey(ev.key);
                break;
            case ScriptEvent::Kind::Tap:
                // A press and a release at one point within the frame, as a quick tap gives.
                input.pointerPress(ev.point);
                input.pointerRelease(ev.point);
                break;
            case ScriptEvent::Kind::PointerDown:
                input.pointerPress(ev.point);
                break;
            case ScriptEvent::Kind::PointerMove:
                input.pointerMove(ev.point);
                break;
            case ScriptEvent::Kind::PointerUp:
                input.pointerRelease(ev.point);
                break;
            case ScriptEvent::Kind::TouchDown:
                // As the window does on its first touch: the held-touch rules of a touch screen apply.
                input.setDevice(platform::DeviceKind::Touch);
                input.touchBegin(ev.touch, ev.point);
                break;
            case ScriptEvent::Kind::TouchUp:
                input.touchEnd(ev.touch, ev.point);
                break;
            case ScriptEvent::Kind::FocusLost:
                input.loseFocus();
                break;
            case ScriptEvent::Kind::FocusGained:
                input.gainFocus();
                break;
            case ScriptEvent::Kind::Press:
                // A press by name needs both a current scene and a callback to look the object up
                // in it; without either the event is passed over.
                if (engine.scene() && press_) press_(*engine.scene(), ev.object);
                break;
        }
    }
}

}  // namespace app
