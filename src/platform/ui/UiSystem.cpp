/*
 * Turns pointer and key input into clicks, drags and keyboard focus on the controls of a scene.
 * afterInput runs the keys first and then the pointer through pressed, held and released; these
 * share the remembered button, slider, bar and view, which clearPress drops together. Hit testing
 * walks the draw order backwards to find the topmost target, then climbs to the control that
 * handles it. lateFrame moves the views on and lays out bars, sliders and button looks. The same
 * hit tests decide where focus may stop and whether a press by name goes through.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/ValueControl.hpp"

namespace platform {

namespace {

// ValueControl covers both Slider and ScrollBar, which derive from it.
bool hasControl(const SceneObject& o) {
    return o.get<Button>() || o.get<ValueControl>() || o.get<ScrollView>();
}

// An Image on the object decides alone: when it is disabled or not a raycast target, even a button
// on the same object cannot be hit. An enabled picture without any control is a target too, so a
// panel blocks what lies under it.
bool isTarget(const SceneObject& o) {
    if (!o.get<RectTransform>()) return false;
    if (const Image* img = o.get<Image>()) return img->enabled && img->raycastTarget;
    return hasControl(o);
}

// Starts at the parent, so a canvas does not count itself; false for a canvas means it is an
// outermost one.
bool hasCanvasAbove(const SceneObject& o) {
    for (const SceneObject* a = o.parent(); a; a = a->parent())
        if (a->get<Canvas>()) return true;
    return false;
}

// The control that handles a press on `target`: the nearest one on it or above it, up to its canvas.
SceneObject* handlerOf(SceneObject* target) {
    for (SceneObject* o = target; o; o = o->parent()) {
        if (hasControl(*o)) return o;
        // Only the outermost canvas ends the climb; a nested canvas is passed through.
        if (o->get<Canvas>() && !hasCanvasAbove(*o)) break;
    }
    return nullptr;
}

// Starts at the object itself, so a control that also carries a view finds its own.
ScrollView* enclosingView(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        if (auto* v = o->get<ScrollView>()) return v;
    return nullptr;
}

// A scroll view shows (and lets presses reach) its content only through its own rectangle.
bool clippedAway(const SceneObject& o, glm::vec2 p) {
    // Starts at the parent, since a view does not clip itself. Every view above must contain the
    // point, so nested views clip to their overlap.
    for (const SceneObject* a = o.parent(); a; a = a->parent()) {
        if (!a->get<ScrollView>()) continue;
        if (const auto* rt = a->get<RectTransform>(); rt && !rt->drawnRect().contains(p)) return true;
    }
    return false;
}

// The first kind found decides, in the order button, value control, view; an object with none of
// them is never interactable.
bool interactableControl(const SceneObject& o) {
    if (const Button* b = o.get<Button>()) {
        const Image* img = o.get<Image>();
        return b->clickable() && (!img || img->enabled);
    }
    if (const ValueControl* c = o.get<ValueControl>()) return c->interactable && c->isActive();
    if (const ScrollView* v = o.get<ScrollView>()) return v->isActive();
    return false;
}

// Parents come before their children and siblings keep their order, so later entries are drawn on
// top. An inactive object drops its whole subtree.
void preorder(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (const auto& ch : o.children()) preorder(*ch, out);
}

// A button a script or the keyboard may press: clickable, and not behind a disabled picture.
bool pressable(const Button& b) {
    if (!b.clickable()) return false;
    const Image* img = b.object().get<Image>();
    return !img || img->enabled;
}

}  // namespace

std::vector<SceneObject*> UiSystem::drawOrder(const Scene& scene) {
    std::vector<Canvas*> roots;
    // Nested canvases are left out here because the walk from their outermost canvas already
    // reaches them; adding them would list their objects twice.
    for (Canvas* c : scene.findAllCached<Canvas>())
        if (c->object().activeInHierarchy() && !hasCanvasAbove(c->object())) roots.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in the order they were found, so the
    // topmost control does not change between calls.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<SceneObject*> out;
    for (Canvas* c : roots) preorder(c->object(), out);
    return out;
}

SceneObject* UiSystem::hitTarget(const Scene& scene, glm::vec2 p) {
    const std::vector<SceneObject*> order = drawOrder(scene);
    // Backwards, because the last object drawn is the one on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        if (isTarget(*o) && o->get<RectTransform>()->drawnRect().contains(p) && !clippedAway(*o, p)) return o;
    }
    return nullptr;
}

// Controls are laid out against the canvas size, so this has to run before hit testing or layout
// in a frame.
void UiSystem::updateCanvases(const Scene& scene) const {
    for (Canvas* c : scene.findAllCached<Canvas>()) c->size = metrics_.size;
}

// Ends whatever the pointer holds without clicking; a view being dragged still gets its endDrag.
// Harmless when nothing is held.
void UiSystem::clearPress() {
    if (Button* b = pressedButton_.get()) b->setPressed(false);
    if (ScrollView* v = dragView_.get()) v->endDrag();
    pressedButton_.reset();
    refusingButton_.reset();
    dragSlider_.reset();
    dragBar_.reset();
    pendingView_.reset();
    dragView_.reset();
}

// The remembered controls belong to the scene before, so press and focus both start empty.
void UiSystem::sceneLoaded(Scene& scene) {
    clearPress();
    focus_.reset();
    focusView_.reset();
    updateCanvases(scene);
}

// Starts a press: finds the handling control and remembers it for pointerHeld and pointerReleased.
// Any earlier press and the keyboard focus are dropped first.
void UiSystem::pointerPressed(Scene& scene, glm::vec2 p) {
    clearPress();
    setFocus(nullptr, nullptr);
    pressPoint_ = p;

    SceneObject* target = hitTarget(scene, p);
    pointerOverUi_ = target != nullptr;
    SceneObject* h = target ? handlerOf(target) : nullptr;
    if (!h) return;  // a panel: swallowed

    if (Button* b = h->get<Button>()) {
        if (!b->clickable()) {
            if (b->refuses()) {
                // Only remembered here; the refusal itself waits for a release over the same
                // button.
                refusingButton_.reset(b);
                pointerConsumed_ = true;
            }
            // A locked button on a carousel page still lets the finger swipe the carousel.
            if (ScrollView* v = enclosingView(h)) {
                pendingView_.reset(v);
                v->stopMovement();
                pointerConsumed_ = true;
            }
            return;
        }
        pressedButton_.reset(b);
        b->setPressed(true);
        pointerConsumed_ = true;
        // A drag that starts on a button inside a scroll view scrolls the view instead.
        if (ScrollView* v = enclosingView(h)) {
            // Both stay remembered until the pointer moves beyond dragThreshold: up to there it is
            // a click, after that a scroll.
            pendingView_.reset(v);
            v->stopMovement();
        }
    } else if (Slider* s = h->get<Slider>()) {
        if (!s->interactable) return;
        dragSlider_.reset(s);
        const Rect track = s->trackRect();
        // The press jumps the slider to the pointer: on a track from x = 100 with width 400, a
        // press at x = 300 sets 0.5. A track without width is skipped to avoid dividing by zero.
        if (track.size.x > 0.0f) s->setNormalizedValue((p.x - track.pos.x) / track.size.x);
        pointerConsumed_ = true;
    } else if (ScrollBar* bar = h->get<ScrollBar>()) {
        if (!bar->interactable) return;
        dragBar_.reset(bar);
        const float f = bar->fractionAt(p);
        if (f >= bar->handleStart() && f <= bar->handleEnd()) {
            // Keeps the distance from the handle's start to the pointer, so the handle does not
            // jump when grabbed. With the handle at 0.4 to 0.6, a press at 0.45 keeps 0.05, and
            // moving to 0.55 puts the start at 0.5.
            barGrab_ = f - bar->handleStart();
        } else {
            // A press beside the handle brings the handle's middle to the pointer.
            barGrab_ = bar->clampedSize() * 0.5f;
            // With a size of 0.2, a press at 0.7 gives a start of 0.6, so the handle spans 0.6 to
            // 0.8.
            bar->setValue(bar->valueForHandleStart(f - barGrab_));
        }
        pointerConsumed_ = true;
    } else if (ScrollView* v = h->get<ScrollView>()) {
        pendingView_.reset(v);
        v->stopMovement();
        pointerConsumed_ = true;
    }
}

// Carries on the press each frame. Slider and bar are checked again here because they may be
// disabled or hidden while held.
void UiSystem::pointerHeld(Scene& scene, glm::vec2 p) {
    if (Slider* s = dragSlider_.get()) {
        const Rect track = s->trackRect();
        if (s->interactable && s->isActive() && track.size.x > 0.0f)
            s->setNormalizedValue((p.x - track.pos.x) / track.size.x);
    }
    if (ScrollBar* bar = dragBar_.get(); bar && bar->interactable && bar->isActive())
        bar->setValue(bar->valueForHandleStart(bar->fractionAt(p) - barGrab_));

    ScrollView* pending = pendingView_.get();
    if (pending && !dragView_.get() && pending->isActive()) {
        const glm::vec2 d = p - pressPoint_;
        // Compares squared lengths, so no root is needed; a move of exactly the threshold is not
        // yet a drag.
        if (d.x * d.x + d.y * d.y > dragThreshold * dragThreshold) {
            // Once the view scrolls, the button lets go, so the release at the end of a swipe
            // clicks nothing.
            if (Button* b = pressedButton_.get()) b->setPressed(false);
            pressedButton_.reset();
            refusingButton_.reset();
            dragView_.reset(pending);
            // From the press point, so the content stays under the finger from the first frame.
            pending->beginDrag(pressPoint_);
        }
    }
    if (ScrollView* v = dragView_.get()) v->drag(p);

    if (Button* b = pressedButton_.get()) {
        // The pressed look follows whether the pointer is still over the button.
        SceneObject* t = hitTarget(scene, p);
        SceneObject* h = t ? handlerOf(t) : nullptr;
        b->setPressed(h == &b->object());
    }
}

// Clicks only when the release lands on the button that was pressed; sliding off before letting go
// cancels. A button that stopped being clickable meanwhile is just dropped by clearPress.
void UiSystem::pointerReleased(Scene& scene, glm::vec2 p) {
    Button* b = pressedButton_.get();
    if (b && b->clickable()) {
        SceneObject* t = hitTarget(scene, p);
        SceneObject* h = t ? handlerOf(t) : nullptr;
        b->setPressed(false);
        // Forgotten before the click, so whatever the click sets off finds no button held.
        pressedButton_.reset();
        if (h == &b->object()) b->click();
    }
    if (Button* r = refusingButton_.get()) {
        SceneObject* t = hitTarget(scene, p);
        SceneObject* h = t ? handlerOf(t) : nullptr;
        refusingButton_.reset();
        if (h == &r->object()) r->refuse();
    }
    clearPress();
}

// Tests the drawn centre only. The climb from the hit target is needed because the view's own
// content usually lies over that point.
bool UiSystem::focusableView(const Scene& scene, const ScrollView& view) const {
    if (!view.focusable || !view.isActive()) return false;
    const auto* rt = view.object().get<RectTransform>();
    if (!rt) return false;
    const glm::vec2 c = rt->drawnRect().center();
    if (!Rect{{0.0f, 0.0f}, metrics_.size}.contains(c)) return false;
    // Reached when the topmost target at its centre is the view or something on it.
    for (const SceneObject* o = hitTarget(scene, c); o; o = o->parent())
        if (o == &view.object()) return true;
    return false;
}

// Clears the old holder's mark before setting the new one, so passing the same control again
// leaves it focused. Two nulls mean no focus.
void UiSystem::setFocus(Button* button, ScrollView* view) {
    if (Button* b = focus_.get()) b->setFocused(false);
    if (ScrollView* v = focusView_.get()) v->setFocused(false);
    focus_.reset(button);
    focusView_.reset(view);
    if (button) button->setFocused(true);
    if (view) view->setFocused(true);
}

// Moves the focus through the stops in draw order, wrapping at both ends. The list is built anew
// on each call, so hidden, covered or locked controls are skipped.
void UiSystem::moveFocus(Scene& scene, int step) {
    struct Stop {
        Button* button;
        ScrollView* view;
    };
    std::vector<Stop> stops;
    for (SceneObject* o : drawOrder(scene)) {
        if (Button* b = o->get<Button>(); b && takesTap(scene, *o)) stops.push_back({b, nullptr});
        if (ScrollView* v = o->get<ScrollView>(); v && focusableView(scene, *v))
            stops.push_back({nullptr, v});
    }
    // Read before the focus is cleared, since the search below needs the old place. With no stops
    // at all the focus stays empty.
    Button* oldButton = focus_.get();
    ScrollView* oldView = focusView_.get();
    setFocus(nullptr, nullptr);
    if (stops.empty()) return;
    const auto it = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) {
        return (oldButton && s.button == oldButton) || (oldView && s.view == oldView);
    });
    const int n = static_cast<int>(stops.size());
    int index = 0;
    // Without an old place in the list, forward starts at the first stop and backward at the last.
    if (it == stops.end())
        index = step > 0 ? 0 : n - 1;
    else
        index = ((static_cast<int>(it - stops.begin()) + step) % n + n) % n;
    setFocus(stops[static_cast<size_t>(index)].button, stops[static_cast<size_t>(index)].view);
}

void UiSystem::keyboard(Scene& scene, Input& input) {
    // A focus whose control can no longer be used is dropped before any key is read, so Return
    // cannot click it.
    if (Button* f = focus_.get(); f && !pressable(*f)) setFocus(nullptr, nullptr);
    if (ScrollView* v = focusView_.get(); v && !v->isActive()) setFocus(nullptr, nullptr);
    const bool submit = input.keyDown(Key::Return) || input.keyDown(Key::Space);
    // A focused carousel takes Left and Right to page itself; Tab, Up and Down still move on.
    if (ScrollView* v = focusView_.get()) {
        // Left and Right pressed in the same frame cancel out to 0 and call nothing.
        const int page = (input.keyDown(Key::Right) ? 1 : 0) - (input.keyDown(Key::Left) ? 1 : 0);
        if (page != 0) {
            keyConsumed_ = true;
            // Loops over a copy, so a binding that changes onStep does not upset the loop;
            // onSubmit is handled alike.
            for (const Binding& b : std::vector<Binding>(v->onStep)) b.callWith(OpArg(page));
        }
        if (input.keyDown(Key::Tab) || input.keyDown(Key::Down)) moveFocus(scene, +1);
        if (input.keyDown(Key::Up)) moveFocus(scene, -1);
        // Checked again because the bindings or Tab above may have moved the focus; the submit
        // then does not go to the old view.
        if (focusView_.get() == v && submit) {
            keyConsumed_ = true;
            for (const Binding& b : std::vector<Binding>(v->onSubmit)) b.call();
        }
        return;
    }
    if (input.keyDown(Key::Tab) || input.keyDown(Key::Right) || input.keyDown(Key::Down))
        moveFocus(scene, +1);
    if (input.keyDown(Key::Left) || input.keyDown(Key::Up)) moveFocus(scene, -1);
    // Only a focus chosen with Tab or the arrows takes Return/Space, so Space still jumps in a run.
    if (Button* f = focus_.get(); f && submit) {
        keyConsumed_ = true;
        f->click();
    }
}

// The input step of the frame. The three flags describe this frame only and are reset before
// anything can set them.
void UiSystem::afterInput(Scene& scene, Input& input) {
    pointerConsumed_ = false;
    pointerOverUi_ = false;
    keyConsumed_ = false;
    updateCanvases(scene);
    // Keys first: the pad's A button is Return and a tap at the centre together, and where a
    // focused control takes the Return the tap must not also press what lies at the centre.
    keyboard(scene, input);
    const glm::vec2 p = pointerCanvasPoint(input);
    if (input.pointerDown() && !keyConsumed_) pointerPressed(scene, p);
    // Also runs in the release frame, so a last quick move past the threshold becomes a scroll
    // before the release could count as a click.
    if (input.pointerHeld() || input.pointerUp()) pointerHeld(scene, p);
    if (input.pointerUp())
        pointerReleased(scene, p);
    else if (!input.pointerHeld())
        clearPress();
    // A press a control took is that control's alone: a tap on the pause button must not also jump.
    if (pointerConsumed_) input.consumePointerDown();
    // Another finger on a control does not jump either (only the first finger presses controls).
    input.consumeOtherTouches([&](glm::vec2 point) {
        SceneObject* target = hitTarget(scene, metrics_.fromReference(point));
        return target && handlerOf(target);
    });
    if (keyConsumed_) {
        input.consumeKeyDown(Key::Return);
        input.consumeKeyDown(Key::Space);
        // The pad's A is a tap at the centre too, and the focused control took it.
        input.consumePointerDown();
    }
}

// Views step before bars are laid out, because a step can change the values of its scroll bars and
// the handles should show them in the same frame.
void UiSystem::lateFrame(Scene& scene, float unscaledDt) {
    updateCanvases(scene);
    for (ScrollView* v : scene.findAllCached<ScrollView>())
        if (v->isActive()) v->step(unscaledDt);
    for (ScrollBar* b : scene.findAllCached<ScrollBar>())
        if (b->isActive()) b->layout();
    for (Slider* s : scene.findAllCached<Slider>())
        if (s->isActive()) s->layout();
    for (Button* b : scene.findAllCached<Button>()) {
        // A button hidden while held would otherwise come back with its pressed look.
        if (b->pressed() && !b->isActive()) b->setPressed(false);
        b->applyLook();
    }
}

// Says why a tap at the control's centre would not work it; an empty string means it would.
std::string UiSystem::whyNoTap(const Scene& scene, const SceneObject& control) const {
    if (!control.activeInHierarchy()) return "hidden";
    if (!interactableControl(control)) return "not interactable";
    return whyNotReached(scene, control);
}

// Looks only at what a tap at the centre meets, not at whether the control is interactable, so a
// locked button can still count as reached.
std::string UiSystem::whyNotReached(const Scene& scene, const SceneObject& control) const {
    if (!control.activeInHierarchy()) return "hidden";
    const auto* rt = control.get<RectTransform>();
    if (!rt) return "not a user-interface control";
    const glm::vec2 c = rt->drawnRect().center();
    if (!Rect{{0.0f, 0.0f}, metrics_.size}.contains(c)) return "off the canvas";
    // Asked before the hit test, so a clipped control gets this reason rather than the name of
    // whatever lies at that point.
    if (clippedAway(control, c)) return "scrolled out of its view";
    SceneObject* t = hitTarget(scene, c);
    SceneObject* h = t ? handlerOf(t) : nullptr;
    if (h == &control) return "";
    if (!t) return "not a target";
    // Names the topmost target itself, which may be a picture on another control rather than that
    // control.
    return "covered by \"" + t->name + "\"";
}

bool UiSystem::reachable(const Scene& scene, const SceneObject& control) const {
    return whyNotReached(scene, control).empty();
}

bool UiSystem::takesTap(const Scene& scene, const SceneObject& control) const {
    return whyNoTap(scene, control).empty();
}

// Presses a button by name under the same conditions as a tap at its centre. With several of that
// name the first that takes a tap is clicked; when none does, the last reason found is logged.
bool UiSystem::press(Scene& scene, std::string_view objectName) {
    std::string why = "there is no button of that name";
    for (Button* b : scene.findAllCached<Button>()) {
        if (b->object().name != objectName) continue;
        const std::string no = whyNoTap(scene, b->object());
        if (no.empty()) {
            b->click();
            return true;
        }
        why = no;
        // A locked button refuses only if a tap could reach it, and the search ends there, so one
        // call sets off at most one refusal.
        if (b->refuses() && reachable(scene, b->object())) {
            b->refuse();
            why += "; it refused the press";
            break;
        }
    }
    scene.engine().log().info("press: \"" + std::string(objectName) + "\" is not pressed: " + why);
    return false;
}

}  // namespace platform
