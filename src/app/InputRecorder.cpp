/*
 * Turns the input events of a run into lines of "<frame> <action>". Each poll() counts a frame and
 * listens while the wrapped source feeds the input, so the callbacks below arrive during that call
 * and are written through line(). Pointer moves wait in pendingMove_ until another line or the end
 * of the poll writes them. Nothing is written until open() has succeeded in opening the file.
 */
#include "app/InputRecorder.hpp"

#include <cstdio>

#include "platform/input/Input.hpp"

namespace app {

namespace {
// Nine significant digits bring a float back to the same float.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}
}  // namespace

bool InputRecorder::open(const std::string& file, const std::string& header, std::string& error) {
    out_.open(file, std::ios::out | std::ios::trunc);
    if (out_) out_ << "# " << header << "\n";
    if (!out_) {
        error = file + ": cannot be written";
        return false;
    }
    return true;
}

void InputRecorder::poll(platform::Engine& engine, platform::Input& input) {
    // Counted before the source runs, so the first poll writes frame 1, the lowest a script
    // accepts.
    ++frame_;
    input.setListener(this);
    if (inner_) inner_->poll(engine, input);
    input.setListener(nullptr);
    // A move with nothing after it is written now; left waiting, it would carry the next frame's
    // number.
    flushMove();
}

void InputRecorder::pressed(const std::string& objectName) {
    line("press " + objectName);
}

bool InputRecorder::close() {
    if (!out_.is_open()) return true;
    flushMove();
    out_.flush();
    // Read after the flush, so that a failed write of buffered lines shows in the result.
    const bool ok = static_cast<bool>(out_);
    out_.close();
    return ok;
}

void InputRecorder::line(const std::string& action) {
    if (!out_.is_open()) return;
    // The waiting move goes first, so a press after it replays from the right position.
    flushMove();
    out_ << frame_ << ' ' << action << '\n';
}

void InputRecorder::point(const char* verb, glm::vec2 at) {
    line(std::string(verb) + ' ' + number(at.x) + ' ' + number(at.y));
}

void InputRecorder::flushMove() {
    if (!pendingMove_ || !out_.is_open()) return;
    const glm::vec2 at = *pendingMove_;
    pendingMove_.reset();
    out_ << frame_ << " pointer-move " << number(at.x) << ' ' << number(at.y) << '\n';
}

void InputRecorder::key(const char* verb, platform::Key key) {
    // A key with no name a script can give back changes nothing the game reads.
    const std::string name = platform::keyName(key);
    // The name must lead back to the same key, else the replay would press another one.
    if (name.empty() || platform::keyFromName(name) != key) return;
    line(std::string(verb) + ' ' + name);
}

void InputRecorder::keyPressed(platform::Key k) {
    key("key-down", k);
}
void InputRecorder::keyReleased(platform::Key k) {
    key("key-up", k);
}
void InputRecorder::pointerPressed(glm::vec2 at) {
    point("pointer-down", at);
}
void InputRecorder::pointerMoved(glm::vec2 at) {
    pendingMove_ = at;
}
void InputRecorder::pointerReleased(glm::vec2 at) {
    point("pointer-up", at);
}

void InputRecorder::touchBegan(long long id, glm::vec2 at) {
    line("touch-down " + std::to_string(id) + ' ' + number(at.x) + ' ' + number(at.y));
}

void InputRecorder::touchEnded(long long id, glm::vec2 at) {
    line("touch-up " + std::to_string(id) + ' ' + number(at.x) + ' ' + number(at.y));
}

void InputRecorder::focusChanged(bool focused) {
    line(focused ? "focus-gained" : "focus-lost");
}

}  // namespace app
