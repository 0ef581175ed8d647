#include "app/Script.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

namespace {
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
bool onCanvas(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= 1080 && p.y <= 1920;
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(lineNo) + ": " + why + ": \"" + trim(raw) + "\"";
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        long long frame = 0;
        std::string verb;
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
            if (frames < 1 || frames > 100000 || frame > 1'000'000'000'000LL)
                return fail("a drag lasts 1 to 100000 frames");
            script.events_[frame].push_back({ScriptEvent::Kind::PointerDown, platform::Key::None, from, {}});
            for (long long k = 1; k <= frames; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(frames);
                script.events_[frame + k].push_back(
                    {ScriptEvent::Kind::PointerMove, platform::Key::None, from + (to - from) * t, {}});
            }
            script.events_[frame + frames].push_back(
                {ScriptEvent::Kind::PointerUp, platform::Key::None, to, {}});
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
        script.events_[frame].push_back(std::move(ev));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), file, error);
}

const std::vector<ScriptEvent>* Script::at(long long frame) const {
    auto it = events_.find(frame);
    return it == events_.end() ? nullptr : &it->second;
}

ScriptEventSource::ScriptEventSource(const Script* script,
                                     std::function<bool(platform::Scene&, const std::string&)> press)
    : script_(script), press_(std::move(press)) {}

void ScriptEventSource::poll(platform::Engine& engine, platform::Input& input) {
    ++frame_;
    if (!script_) return;
    const auto* events = script_->at(frame_);
    if (!events) return;
    for (const auto& ev : *events) {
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
                if (engine.scene() && press_) press_(*engine.scene(), ev.object);
                break;
        }
    }
}

}  // namespace app
