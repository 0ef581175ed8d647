/*
 * Turns fed key, pointer and touch events into one-frame down and up marks and a held state that
 * lasts across frames. beginFrame wipes the marks but keeps what is held, so it has to run before
 * the frame's events arrive. The listener hears an event before the state changes.
 */
#include "platform/input/Input.hpp"

namespace platform {

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    otherTouchesDown_.clear();
    focusLost_ = false;
    focusGained_ = false;
}

void Input::pressKey(Key k) {
    if (listener_) listener_->keyPressed(k);
    // A repeated press of a held key inserts nothing, so it marks no second down.
    if (held_.insert(k).second) down_.insert(k);
}

void Input::releaseKey(Key k) {
    if (listener_) listener_->keyReleased(k);
    if (held_.erase(k) > 0) up_.insert(k);
}

void Input::pointerPress(glm::vec2 canvasPos) {
    if (listener_) listener_->pointerPressed(canvasPos);
    pointerPos_ = canvasPos;
    pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::pointerMove(glm::vec2 canvasPos) {
    if (listener_) listener_->pointerMoved(canvasPos);
    pointerPos_ = canvasPos;
}

void Input::pointerRelease(glm::vec2 canvasPos) {
    if (listener_) listener_->pointerReleased(canvasPos);
    pointerPos_ = canvasPos;
    // A release with no press held, as after releaseAll, marks no up.
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::touchBegin(long long id, glm::vec2 canvasPos) {
    // The listener hears the touch, not the pointer press that comes with it.
    InputListener* listener = listener_;
    if (listener) listener->touchBegan(id, canvasPos);
    listener_ = nullptr;
    // Taken before the insert, after which the set is never empty.
    const bool first = touches_.empty();
    touches_.insert(id);
    if (first)
        pointerPress(canvasPos);
    else
        otherTouchesDown_.push_back(canvasPos);
    listener_ = listener;
}

void Input::touchEnd(long long id, glm::vec2 canvasPos) {
    InputListener* listener = listener_;
    if (listener) listener->touchEnded(id, canvasPos);
    listener_ = nullptr;
    touches_.erase(id);
    // The pointer stays held until the last finger lifts: with touches 1 and 2 down, ending 1
    // releases nothing, and ending 2 releases at 2's position.
    if (touches_.empty()) pointerRelease(canvasPos);
    listener_ = listener;
}

void Input::releaseAll() {
    // The held keys must be copied before the clear, or their ups would be lost.
    for (Key k : held_) up_.insert(k);
    held_.clear();
    touches_.clear();
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::loseFocus() {
    if (!focused_) return;
    if (listener_) listener_->focusChanged(false);
    focused_ = false;
    focusLost_ = true;
    // Keys and the pointer held as the window went away never report their release to us.
    releaseAll();
}

void Input::gainFocus() {
    if (focused_) return;
    if (listener_) listener_->focusChanged(true);
    focused_ = true;
    focusGained_ = true;
}

}  // namespace platform
