// Window events into Input: keys, mouse, touches, game controller, quit, lifecycle and resize.
#include <SDL.h>

#include "platform/input/Input.hpp"
#include "platform/render/WindowEventSource.hpp"
#include "render/RenderFixture.hpp"

using namespace render_test;
using platform::Key;

namespace {

// Each test queues events with the static helpers, runs one frame with poll(), then reads `input`.
// Pushed events sit in SDL's queue until that poll, so an expectation placed before it would still
// see the frame before.
class EventTest : public RenderTest {
protected:
    // SDL's queue belongs to the whole process, so events from opening the window or from an
    // earlier test could still be in it. Flushing the full range leaves the first poll() with just
    // what the test pushes.
    EventTest() : events(*window) { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // One frame. beginFrame() has to come first: it ends the one-frame answers such as keyDown or
    // focusLost, and the events polled after it set the new ones. The other way round, it would
    // wipe what had just arrived.
    void poll() {
        input.beginFrame();
        events.poll(*game.engine, input);
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on failure, so just 1 will do. The ASSERT leaves this helper but not the test that
    // called it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        push(e);
    }
    // Fills the button part of the event union, so it suits button presses and releases only;
    // motion has its own layout and is built by hand where needed. Coordinates are window pixels,
    // and `which` tells a real mouse (0 here) from SDL's copies of touches.
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        push(e);
    }
    // SDL gives touch positions as fractions of the window, 0 to 1, not as pixels like the mouse.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void pad(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        push(e);
    }
    // Window events share one SDL type, and `what` goes in the inner event field. The other
    // fields, such as the new size in data1 and data2, stay 0.
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    platform::Input input;
    platform::WindowEventSource events;
};

TEST_F(EventTest, KeysArriveByKeycodeAndBackIsEscape) {
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    poll();
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.keyDown(Key::Escape));
    // The back key is turned into Escape rather than reported as both, so one press can't be
    // handled twice.
    EXPECT_FALSE(input.keyDown(Key::AcBack));
    key(SDL_KEYUP, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_AC_BACK);
    poll();
    EXPECT_TRUE(input.keyUp(Key::Space));
    EXPECT_TRUE(input.keyUp(Key::Escape));
    EXPECT_FALSE(input.key(Key::Space));
}

TEST_F(EventTest, LeftMouseButtonIsThePointerInCanvasUnits) {
    mouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    poll();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270.0f, 480.0f));  // 540 x 960 is half the canvas
    EXPECT_EQ(input.device(), platform::DeviceKind::Desktop);

    // Motion and release arrive in the same frame, at the window's far corner: twice (540, 960) is
    // (1080, 1920), the far corner of the canvas.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 540;
    move.motion.y = 960;
    push(move);
    mouse(SDL_MOUSEBUTTONUP, 540, 960);
    poll();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(1080.0f, 1920.0f));

    // Right clicks and SDL's mouse copies of touches are not the pointer.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    poll();
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(EventTest, FirstTouchIsThePointerAndMakesATouchDevice) {
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    poll();
    EXPECT_EQ(input.device(), platform::DeviceKind::Touch);
    EXPECT_TRUE(input.pointerDown());
    // A quarter of 1080 is 270 and half of 1920 is 960.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270.0f, 960.0f));
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(game.log.contains("Touch input seen"));

    // A second finger neither presses again nor moves the pointer.
    finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f);
    finger(SDL_FINGERMOTION, 9, 0.8f, 0.8f);
    finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    poll();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.touchCount(), 2);
    // The pointer follows finger 7, at half of 1080. Had finger 9 taken over, x would be 0.8 *
    // 1080 = 864.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(540.0f, 960.0f));

    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    poll();
    // The first finger leaving doesn't release the pointer; pointerUp waits for the last one, when
    // the touch count reaches 0.
    EXPECT_TRUE(input.pointerHeld()) << "still touching with the other finger";
    finger(SDL_FINGERUP, 9, 0.8f, 0.8f);
    poll();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(EventTest, ControllerAIsATapAtTheCentreAndBIsEscape) {
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    poll();
    EXPECT_TRUE(input.pointerDown());
    // A button press carries no position, so the tap lands on the middle of the 1080 x 1920
    // canvas.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(540.0f, 960.0f));
    EXPECT_TRUE(input.keyDown(Key::Escape));
    EXPECT_TRUE(input.keyDown(Key::Down));
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    poll();
    EXPECT_TRUE(input.pointerUp());
}

TEST_F(EventTest, QuitAndCloseRaiseTheQuitFlag) {
    poll();
    EXPECT_FALSE(events.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    poll();
    EXPECT_TRUE(events.quitRequested());
    // Without this the flag raised by SDL_QUIT could satisfy the last check, whether or not
    // closing the window raises it.
    events.clearQuitRequest();
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    poll();
    EXPECT_TRUE(events.quitRequested());
}

TEST_F(EventTest, LifecycleEventsCallTheCallbackOncePerFrame) {
    int calls = 0;
    events.onLifecycle = [&] { ++calls; };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    poll();
    // Losing focus and being minimised often come together; two events in one poll make one call.
    EXPECT_EQ(calls, 1);
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_TERMINATING}) {
        SDL_Event e{};
        e.type = type;
        push(e);
        poll();
    }
    // One call from before plus one for each of the three types, as each is polled in a frame of
    // its own.
    EXPECT_EQ(calls, 4);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    poll();
    EXPECT_EQ(calls, 4);
}

TEST_F(EventTest, LosingFocusMinimisingOrHidingLoseTheFocusAndMappingAWindowDoesNot) {
    // A window is hidden until it is first shown, and may be hidden and shown again as it is
    // mapped: none of that is the player looking away.
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    poll();
    EXPECT_TRUE(input.hasFocus());
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    poll();
    EXPECT_TRUE(input.hasFocus());
    EXPECT_FALSE(input.focusLost());
    // Each pass starts focused. HIDDEN counts here because the window has been shown and no SHOWN
    // follows in the same poll, unlike the burst above.
    for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SCOPED_TRACE(static_cast<int>(away));
        windowEvent(away);
        poll();
        EXPECT_TRUE(input.focusLost());
        EXPECT_FALSE(input.hasFocus());
        poll();
        EXPECT_FALSE(input.focusLost()) << "an event of one frame";
        // Each loss is undone before the next pass, or that pass would start without a focus to
        // lose. Minimising ends with RESTORED, the other two with FOCUS_GAINED.
        windowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED
                                                      : SDL_WINDOWEVENT_FOCUS_GAINED);
        poll();
        EXPECT_TRUE(input.focusGained());
        EXPECT_TRUE(input.hasFocus());
    }
}

TEST_F(EventTest, ResizeReportsTheDrawableSize) {
    glm::vec2 told{0.0f};
    events.onResize = [&](glm::vec2 pixels) { told = pixels; };
    // The event's own size fields are 0, so the size told to the callback has to be asked of the
    // window.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    poll();
    EXPECT_EQ(told, glm::vec2(540.0f, 960.0f));
}

TEST_F(EventTest, WideWindowCentresTheReferenceCanvas) {
    // No poll() follows the resize, so toCanvas must go by the window's present size.
    ASSERT_TRUE(window->resize(1600, 900));
    // Scale 900 / 1920: the logical canvas is 3413 units wide with the reference 1080 in its middle.
    EXPECT_NEAR(events.toCanvas({800, 450}).x, 540.0f, 0.01f);
    EXPECT_NEAR(events.toCanvas({800, 450}).y, 960.0f, 0.01f);
    // The window's left edge lies 800 / 0.46875 = 1706.7 units left of the canvas centre, at about
    // -1166.7: points beside the reference canvas get negative x, not a clamped 0.
    EXPECT_NEAR(events.toCanvas({0, 0}).x, 540.0f - 800.0f * 1920.0f / 900.0f, 0.1f);
    EXPECT_NEAR(events.toCanvas({0, 0}).y, 0.0f, 0.01f);
}

}  // namespace
