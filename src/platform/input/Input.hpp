#pragma once
#include <glm/vec2.hpp>
#include <unordered_set>
#include <vector>

#include "platform/input/InputListener.hpp"
#include "platform/input/Key.hpp"

namespace platform {

// What kind of device the game runs on: decides the held-input behaviour of the character.
enum class DeviceKind { Desktop, Touch };

// Input state of the current frame. The window and the headless script both feed it through the
// same calls, between beginFrame() and the frame's ticks.
class Input {
public:
    // "Went down this frame", "held", "went up this frame".
    bool keyDown(Key k) const { return down_.count(k) > 0; }
    bool key(Key k) const { return held_.count(k) > 0; }
    bool keyUp(Key k) const { return up_.count(k) > 0; }
    // The primary pointer: the left mouse button or the first touch.
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    // Position in the 1080 x 1920 reference canvas (y down).
    glm::vec2 pointerPosition() const { return pointerPos_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Fingers that came down this frame while another was already down (the primary pointer's is
    // not among them), at their reference-canvas points: a player's second thumb taps as well.
    const std::vector<glm::vec2>& otherTouchesDown() const { return otherTouchesDown_; }
    // The primary pointer or another finger went down this frame.
    bool tapDown() const { return pointerDown_ || !otherTouchesDown_.empty(); }
    // The window went out of sight or lost focus this frame / came back this frame. Only the
    // events count: a window that was never given focus (a bare X server) reads as focused.
    bool focusLost() const { return focusLost_; }
    bool focusGained() const { return focusGained_; }
    // No focus-lost since the last focus-gained.
    bool hasFocus() const { return focused_; }

    DeviceKind device() const { return device_; }
    void setDevice(DeviceKind d) { device_ = d; }

    // --- Feeding. ---
    void beginFrame();
    void pressKey(Key k);
    void releaseKey(Key k);
    void pointerPress(glm::vec2 canvasPos);
    void pointerMove(glm::vec2 canvasPos);
    void pointerRelease(glm::vec2 canvasPos);
    // A touch begins: also the primary pointer going down when it is the first one.
    void touchBegin(long long id, glm::vec2 canvasPos);
    void touchEnd(long long id, glm::vec2 canvasPos);
    void releaseAll();
    // The window lost or regained focus (also minimised or hidden, and shown again). A repeat of
    // the current state changes nothing.
    void loseFocus();
    void gainFocus();
    // Told of every key, pointer and touch fed from now on (not of beginFrame or releaseAll);
    // nullptr stops it. Not owned.
    void setListener(InputListener* listener) { listener_ = listener; }
    // A user-interface control took this frame's press: later readers no longer see it go down.
    void consumePointerDown() { pointerDown_ = false; }
    void consumeKeyDown(Key k) { down_.erase(k); }
    // Drops the other fingers' taps for which `taken` says a control took them.
    template <class Taken>
    void consumeOtherTouches(Taken taken) {
        std::erase_if(otherTouchesDown_, taken);
    }

private:
    std::unordered_set<Key> down_, held_, up_;
    std::unordered_set<long long> touches_;
    std::vector<glm::vec2> otherTouchesDown_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool focused_ = true, focusLost_ = false, focusGained_ = false;
    glm::vec2 pointerPos_{0.0f};
    DeviceKind device_ = DeviceKind::Desktop;
    InputListener* listener_ = nullptr;
};

}  // namespace platform
