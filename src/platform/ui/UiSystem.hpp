#pragma once
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Tracked.hpp"
#include "platform/ui/CanvasMetrics.hpp"

namespace platform {

class Button;
class Canvas;
class Scene;
class SceneObject;
class ScrollBar;
class ScrollView;
class Slider;

// Routes pointer, touch and keyboard input to the controls of the live scene and moves scroll views.
// Hit testing follows drawing order: the last-drawn target under the pointer takes the press
// (higher Canvas sortingOrder first, then later siblings and deeper children). A target is an
// active control object whose Image (if it has one) is enabled and a raycast target; the press goes
// to the nearest Button, Slider, ScrollBar or ScrollView on it or above it. A target with no
// usable control (a panel, a non-interactable button) swallows the press. A target inside a scroll
// view takes presses only within the view's rectangle, where it is drawn.
class UiSystem final : public EngineSystem {
public:
    // Canvas units a press must travel before it turns into a scroll view drag.
    static constexpr float dragThreshold = 10.0f;

    // The window (or the headless runner) tells the size of the drawable in pixels.
    void setWindowSize(glm::vec2 pixels) { metrics_ = CanvasMetrics::forWindow(pixels); }
    // Sets the logical canvas size directly (scale 1).
    void setCanvasSize(glm::vec2 logical) { metrics_ = CanvasMetrics::forCanvasSize(logical); }
    const CanvasMetrics& metrics() const { return metrics_; }

    void afterInput(Scene& scene, Input& input) override;
    void lateFrame(Scene& scene, float unscaledDt) override;
    void sceneLoaded(Scene& scene) override;

    // Clicks the Button of the first object with this name that takesTap() (the scripted
    // "press <name>"). False, with one log line saying why, when there is none; a button that a
    // real tap would reach but that is not interactable refuses the press as it refuses a tap.
    bool press(Scene& scene, std::string_view objectName);

    // Whether a real tap at the centre of this control's drawn rectangle would act on it: it is
    // active and interactable (a button also needs its picture enabled), the centre lies on the
    // visible canvas and inside every scroll view around it, and no target drawn over it takes the tap.
    bool takesTap(const Scene& scene, const SceneObject& control) const;
    // Why takesTap() is false, in a few words ("" when it is true).
    std::string whyNoTap(const Scene& scene, const SceneObject& control) const;
    // Whether a real tap at the control's centre would reach it, interactable or not.
    bool reachable(const Scene& scene, const SceneObject& control) const;

    // This frame's pointer press went to a control that took it (button, slider, bar, view).
    bool pointerConsumed() const { return pointerConsumed_; }
    // This frame's pointer press landed on any user-interface target (including blocking panels).
    bool pointerOverUi() const { return pointerOverUi_; }
    // Return or Space clicked a focused button this frame.
    bool keyConsumed() const { return keyConsumed_; }
    Button* focusedButton() const { return focus_.get(); }
    // A focusable scroll view (a carousel) holding the keyboard focus, or nullptr.
    ScrollView* focusedView() const { return focusView_.get(); }

    // Every active object under a root canvas, in drawing order (back to front): canvases by
    // sortingOrder (ties in scene order), each one's subtree parent first, children in order.
    static std::vector<SceneObject*> drawOrder(const Scene& scene);
    // The canvas-space point (logical) of the current pointer.
    glm::vec2 pointerCanvasPoint(const Input& input) const {
        return metrics_.fromReference(input.pointerPosition());
    }

    // What a press at this logical canvas point hits: the topmost target object (or nullptr).
    static SceneObject* hitTarget(const Scene& scene, glm::vec2 canvasPoint);

private:
    void updateCanvases(const Scene& scene) const;
    void pointerPressed(Scene& scene, glm::vec2 p);
    void pointerHeld(Scene& scene, glm::vec2 p);
    void pointerReleased(Scene& scene, glm::vec2 p);
    void keyboard(Scene& scene, Input& input);
    void moveFocus(Scene& scene, int step);
    void setFocus(Button* button, ScrollView* view);
    bool focusableView(const Scene& scene, const ScrollView& view) const;
    void clearPress();
    std::string whyNotReached(const Scene& scene, const SceneObject& control) const;

    CanvasMetrics metrics_;
    bool pointerConsumed_ = false;
    bool pointerOverUi_ = false;
    bool keyConsumed_ = false;

    Ref<Button> pressedButton_;
    Ref<Button> refusingButton_;  // pressed while not interactable: refuses when let go over it
    Ref<Slider> dragSlider_;
    Ref<ScrollBar> dragBar_;
    float barGrab_ = 0.0f;         // where along the handle the bar was grabbed (0..1 of the bar)
    Ref<ScrollView> pendingView_;  // view under the press, until the drag threshold is passed
    Ref<ScrollView> dragView_;
    glm::vec2 pressPoint_{0.0f};
    Ref<Button> focus_;
    Ref<ScrollView> focusView_;
};

}  // namespace platform
