#include "platform/input/Input.hpp"

namespace platform {

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
}

void Input::pressKey(Key k) {
    if (held_.insert(k).second) down_.insert(k);
}

void Input::releaseKey(Key k) {
    if (held_.erase(k) > 0) up_.insert(k);
}

void Input::pointerPress(glm::vec2 canvasPos) {
    pointerPos_ = canvasPos;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::pointerRelease(glm::vec2 canvasPos) {
    pointerPos_ = canvasPos;
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::touchBegin(long long id, glm::vec2 canvasPos) {
    const bool first = touches_.empty();
    touches_.insert(id);
    if (first) pointerPress(canvasPos);
}

void Input::touchEnd(long long id, glm::vec2 canvasPos) {
    touches_.erase(id);
    if (touches_.empty()) pointerRelease(canvasPos);
}

void Input::releaseAll() {
    for (Key k : held_) up_.insert(k);
    held_.clear();
    touches_.clear();
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

}  // namespace platform
