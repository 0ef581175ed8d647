/*
 * Checks which control a pointer press, a key or a press by name reaches, and what the button then
 * does. Each test loads a small scene from JSON, sends input through the fixture's helpers and
 * compares calls(), the list of operations that the buttons' bindings ran on a probe, such as
 * "Say:front". Button look, focus and log text are checked beside it. Within a scene the list
 * keeps growing, so a later check includes earlier calls unless the test clears it first.
 */
#include <functional>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "ui/UiFixture.hpp"

using namespace platform;
using uitest::button;
using uitest::canvas;
using uitest::placed;

class PressTest : public uitest::UiFixture {
protected:
    // Canvas "low" (order 0): "back" at 100..500, its child "badge" at 150..250, a later sibling "front"
    // at 400..700, and a panel over 800..1000 with a button "under" beneath it.
    // Canvas "high" (order 5, listed first): "top" at 100..200 x 1000..1100 over "floor" on "low".
    bool loadScene() {
        // Child positions are relative to the parent: badge at 50,50 inside back at 100,100 starts
        // at 150,150. back and front overlap from 400 to 500 on both axes, which is why the tests
        // press at 450,450.
        const std::string low =
            canvas("low", 0,
                   button("back", 100, 100, 400, 400, button("badge", 50, 50, 100, 100)) + ", " +
                       button("front", 400, 400, 300, 300) + ", " + button("under", 800, 800, 200, 200) +
                       ", " + placed("panel", 750, 750, 300, 300, R"({ "type": "Image" })") + ", " +
                       button("floor", 100, 1000, 100, 100));
        // top has exactly the rectangle of floor. As high comes first in the scene, only its
        // sorting order of 5 against 0 can put top in front.
        const std::string high = canvas("high", 5, button("top", 100, 1000, 100, 100));
        return load(high + ", " + low);
    }
};

TEST_F(PressTest, TheTopmostTargetTakesThePress) {
    struct Case {
        const char* what;
        glm::vec2 at;
        // Applied to the freshly loaded scene just before the press, so a case's change never
        // reaches the next one.
        std::function<void(PressTest&)> change;
        const char* expected;  // who says its name; "" for nobody
        // The two differ when something blocks without acting: the panel and the non-interactable
        // button are under the pointer, so overUi is true, but neither takes the press.
        bool consumed, overUi;
    };
    const auto none = [](PressTest&) {};
    const Case cases[] = {
        {"later sibling over earlier", {450, 450}, none, "front", true, true},
        {"child over its parent", {200, 200}, none, "badge", true, true},
        {"parent around its child", {120, 120}, none, "back", true, true},
        {"higher sortingOrder canvas", {150, 1050}, none, "top", true, true},
        {"hidden front falls through",
         {450, 450},
         [](PressTest& t) { t.obj("front").setActive(false); },
         "back",
         true,
         true},
        {"disabled image falls through",
         {450, 450},
         [](PressTest& t) { t.comp<Image>("front").enabled = false; },
         "back",
         true,
         true},
        {"non-raycast image falls through",
         {450, 450},
         [](PressTest& t) { t.comp<Image>("front").raycastTarget = false; },
         "back",
         true,
         true},
        {"non-interactable button blocks",
         {450, 450},
         [](PressTest& t) { t.comp<Button>("front").interactable = false; },
         "",
         false,
         true},
        {"panel blocks the button under it", {900, 900}, none, "", false, true},
        {"panel that is no raycast target lets it through",
         {900, 900},
         [](PressTest& t) { t.comp<Image>("panel").raycastTarget = false; },
         "under",
         true,
         true},
        {"hidden canvas takes nothing",
         {150, 1050},
         [](PressTest& t) { t.obj("high").setActive(false); },
         "floor",
         true,
         true},
        {"empty canvas space", {900, 1600}, none, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(loadScene()) << engine->lastError();
        c.change(*this);
        pressAt(c.at);
        EXPECT_EQ(ui.pointerConsumed(), c.consumed);
        EXPECT_EQ(ui.pointerOverUi(), c.overUi);
        // What a control took, the frame ticks (the character's jump) no longer see go down.
        EXPECT_EQ(engine->input().pointerDown(), !c.consumed);
        releaseAt(c.at);
        EXPECT_EQ(ui.pointerConsumed(), false) << "only the frame of the press reports it";
        // An empty name expects no call at all. Nothing in this loop clears calls(), so the exact
        // comparison also needs each load to start with an empty list.
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{std::string("Say:") + c.expected}
                        : std::vector<std::string>{};
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(PressTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    ASSERT_TRUE(loadScene()) << engine->lastError();
    pressAt({450, 450});
    EXPECT_TRUE(comp<Button>("front").pressed());
    // This point lies outside every button; the pressed look must go although the pointer is still
    // down.
    moveTo({1000, 1700});
    EXPECT_FALSE(comp<Button>("front").pressed()) << "the pressed look follows the pointer";
    releaseAt({1000, 1700});
    EXPECT_TRUE(calls().empty());

    pressAt({450, 450});
    releaseAt({200, 200});  // released over another button: neither clicks
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(comp<Button>("front").pressed());
}

TEST_F(PressTest, ButtonLookTintsItsImage) {
    ASSERT_TRUE(load(canvas("c", 0, placed("b", 0, 0, 100, 100, R"({ "type": "Image", "color": [1, 0, 0, 1] },
        { "type": "Button", "normalColor": [1, 1, 1, 1], "pressedColor": [0.5, 0.5, 0.5, 1], "disabledColor": [1, 1, 1, 0.25] })"))))
        << engine->lastError();
    const Image& img = comp<Image>("b");
    frame();
    EXPECT_EQ(img.drawnColor(), glm::vec4(1, 0, 0, 1));
    pressAt({50, 50});
    // The state colour multiplies the image's own colour channel by channel: red (1, 0, 0, 1)
    // times (0.5, 0.5, 0.5, 1) gives (0.5, 0, 0, 1). The disabled colour below changes only alpha,
    // 1 times 0.25.
    EXPECT_EQ(img.drawnColor(), glm::vec4(0.5f, 0, 0, 1));
    releaseAt({50, 50});
    comp<Button>("b").interactable = false;
    frame();
    EXPECT_EQ(img.drawnColor(), glm::vec4(1, 0, 0, 0.25f));
}

TEST_F(PressTest, ClickBindingsPassTheirArgumentsInOrder) {
    ASSERT_TRUE(load(canvas("c", 0, placed("b", 0, 0, 100, 100, R"({ "type": "Button", "onClick": [
        { "target": "#probe/Probe", "op": "Hit" },
        { "target": "#probe/Probe", "op": "Count", "arg": 3 },
        { "target": "#probe/Probe", "op": "Level", "arg": 2.5 },
        { "target": "#probe/Probe", "op": "Flag", "arg": true },
        { "target": "#probe/Probe", "op": "Say", "arg": "héllo" } ] })"))))
        << engine->lastError();
    tap({50, 50});  // a button with no Image is hit by its rectangle
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Hit", "Count:3", "Level:2.500000", "Flag:true", "Say:héllo"}));

    calls().clear();
    comp<Button>("b").interactable = false;
    // Calling click() directly skips the pointer, so the button itself has to check its state.
    comp<Button>("b").click();
    EXPECT_TRUE(calls().empty());
    // Made interactable again so that being hidden is the only reason left for the next click to
    // do nothing.
    comp<Button>("b").interactable = true;
    obj("b").setActive(false);
    comp<Button>("b").click();
    EXPECT_TRUE(calls().empty()) << "a hidden button does not click";
}

TEST_F(PressTest, PressByNameClicksOnlyAVisibleInteractableButton) {
    ASSERT_TRUE(loadScene()) << engine->lastError();
    EXPECT_TRUE(ui.press(scene(), "badge"));
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:badge"});

    calls().clear();
    obj("back").setActive(false);  // hides badge with its parent
    EXPECT_FALSE(ui.press(scene(), "badge"));
    comp<Button>("front").interactable = false;
    EXPECT_FALSE(ui.press(scene(), "front"));
    comp<Image>("under").enabled = false;
    EXPECT_FALSE(ui.press(scene(), "under"));
    EXPECT_FALSE(ui.press(scene(), "nobody"));
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(log.contains("\"nobody\""));

    // A hidden button does not shadow a visible one of the same name.
    ASSERT_TRUE(
        load(canvas("a", 0, R"({ "name": "ok", "active": false, "components": [ { "type": "RectTransform" },
        { "type": "Button", "onClick": [ { "target": "#probe/Probe", "op": "Say", "arg": "hidden" } ] } ] })") +
             ", " + canvas("b", 0, button("ok", 0, 0, 10, 10))))
        << engine->lastError();
    // The hidden ok comes first in the scene, so a search that stopped at the first match would
    // fail here; Say:ok shows that the second one was clicked.
    EXPECT_TRUE(ui.press(scene(), "ok"));
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:ok"});
}

TEST_F(PressTest, PressByNameActsExactlyWhenARealTapWouldAndSaysWhyNot) {
    ASSERT_TRUE(loadScene()) << engine->lastError();
    // "back" at its centre (300,300) is under nothing; "under" is beneath the panel.
    EXPECT_TRUE(ui.takesTap(scene(), obj("back")));
    // under fills 800 to 1000 and the panel 750 to 1050 on both axes, so the button's centre at
    // 900,900 is covered; the same reason appears in the log when press() refuses.
    EXPECT_EQ(ui.whyNoTap(scene(), obj("under")), "covered by \"panel\"");
    EXPECT_FALSE(ui.press(scene(), "under"));
    EXPECT_TRUE(log.contains("\"under\" is not pressed: covered by \"panel\""));
    // "floor" is covered by "top" on the higher canvas.
    EXPECT_FALSE(ui.takesTap(scene(), obj("floor")));
    comp<Button>("front").interactable = false;
    EXPECT_EQ(ui.whyNoTap(scene(), obj("front")), "not interactable");
    // A position of 1200 lies beyond the canvas width of 1080. The button is made interactable
    // again next, which leaves its place as the only reason.
    comp<RectTransform>("front").anchoredPosition = {1200.0f, 400.0f};
    comp<Button>("front").interactable = true;
    EXPECT_EQ(ui.whyNoTap(scene(), obj("front")), "off the canvas");
    EXPECT_TRUE(calls().empty());
    // A covered button takes no keyboard focus either: Tab goes round the ones a tap reaches.
    for (int i = 0; i < 6; ++i) {
        // front is off the canvas, and under and floor are covered, which leaves top, back and
        // badge: six Tabs go round them twice.
        key(Key::Tab);
        ASSERT_NE(ui.focusedButton(), nullptr);
        EXPECT_NE(ui.focusedButton()->object().name, "under");
        EXPECT_NE(ui.focusedButton()->object().name, "floor");
    }
}

// A button that cannot do what it offers refuses a tap, or a press by name, with its own calls;
// one with nothing to say stays silent, and a covered one hears nothing.
TEST_F(PressTest, ANonInteractableButtonRefusesATapWithItsOwnCalls) {
    ASSERT_TRUE(
        load(canvas("c", 0,
                    placed("buy", 0, 0, 200, 100, R"({ "type": "Image" },
        { "type": "Button", "interactable": false,
          "onClick": [ { "target": "#probe/Probe", "op": "Say", "arg": "bought" } ],
          "onRefused": [ { "target": "#probe/Probe", "op": "Say", "arg": "too dear" } ] })") +
                        ", " + button("mute", 300, 0, 100, 100) + ", " + button("hidden", 600, 0, 100, 100))))
        << engine->lastError();
    tap({100, 50});
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:too dear"});
    pressAt({100, 50});
    releaseAt({500, 900});  // let go elsewhere: no refusal, as no click
    // Pressing by name runs the refusal too and adds a second "too dear"; the release elsewhere
    // added none, hence two in the list below.
    EXPECT_FALSE(ui.press(scene(), "buy")) << "a refusal is no press";
    EXPECT_EQ(calls(), (std::vector<std::string>{"Say:too dear", "Say:too dear"}));
    EXPECT_TRUE(log.contains("\"buy\" is not pressed: not interactable; it refused the press"));
    EXPECT_FALSE(ui.takesTap(scene(), obj("buy"))) << "--dump-ui shows it as not pressable";

    calls().clear();
    comp<Button>("mute").interactable = false;
    tap({350, 50});
    EXPECT_FALSE(ui.press(scene(), "mute"));
    obj("hidden").setActive(false);
    EXPECT_FALSE(ui.press(scene(), "hidden"));
    comp<Button>("buy").interactable = true;
    tap({100, 50});
    // calls() was last cleared before the mute and hidden buttons were tried, so this single entry
    // also shows that both stayed silent.
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:bought"});
}

TEST_F(PressTest, KeyboardFocusMovesAmongClickableButtonsAndClicks) {
    ASSERT_TRUE(load(canvas("c", 0,
                            button("one", 0, 0, 10, 10) + ", " + button("two", 0, 20, 10, 10) + ", " +
                                button("three", 0, 40, 10, 10))))
        << engine->lastError();
    // Leaves one and three as the only stops, so moving forward from three comes back to one, and
    // backward from one to three.
    comp<Button>("two").interactable = false;

    key(Key::Space);
    EXPECT_TRUE(calls().empty()) << "no focus until Tab or an arrow picks one";
    EXPECT_FALSE(ui.keyConsumed());

    key(Key::Tab);
    EXPECT_TRUE(comp<Button>("one").focused());
    key(Key::Down);  // skips the non-interactable one
    EXPECT_TRUE(comp<Button>("three").focused());
    EXPECT_FALSE(comp<Button>("one").focused());
    key(Key::Right);  // wraps
    EXPECT_TRUE(comp<Button>("one").focused());
    key(Key::Left);
    EXPECT_TRUE(comp<Button>("three").focused());

    // Queues the key for one frame without using the key() helper, so the checks below read the
    // state of the very frame in which it went down.
    events.next.push_back([](Input& in) { in.pressKey(Key::Return); });
    frame();
    EXPECT_TRUE(ui.keyConsumed());
    EXPECT_FALSE(engine->input().keyDown(Key::Return)) << "the click took the key";
    EXPECT_EQ(calls(), std::vector<std::string>{"Say:three"});

    // No button lies here, so focus is dropped by the press itself and not by another control
    // taking it.
    pressAt({1000, 1000});  // a pointer press drops the keyboard focus
    EXPECT_EQ(ui.focusedButton(), nullptr);
}
