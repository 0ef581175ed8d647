/*
 * Loads scenes, stops and resumes time, and answers the back key. The operations are reached
 * through the names bound in fields, while frameTick starts from the keyboard and hands over to
 * goBack. onStart puts the time scale back to 1, so a scale of 0 set by PauseOn does not hold up a
 * newly started scene.
 */
#include "menus/MenuScript.hpp"

#include "menus/BackButton.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiSystem.hpp"

void MenuScript::fields(platform::Fields<MenuScript>& f) {
    f("loadingScreen", &MenuScript::loadingScreen);
    f("backScene", &MenuScript::backScene);
    f.op("Menu", &MenuScript::Menu);
    f.op("Stages", &MenuScript::Stages);
    f.op("MenuS", &MenuScript::MenuS);
    f.op("Infinity", &MenuScript::Infinity);
    f.op("World", &MenuScript::World);
    f.op("FadeToLevel", &MenuScript::FadeToLevel);
    f.op("OnFadeComplete", &MenuScript::OnFadeComplete);
    f.op("PauseOn", &MenuScript::PauseOn);
    f.op("PauseOff", &MenuScript::PauseOff);
}

void MenuScript::onStart() {
    time().scale = 1.0f;
}

void MenuScript::frameTick() {
    // The phone's back key arrives as Escape. Stopping time with nothing on screen to say so, as the
    // key once did, froze the game with no way on; it now does what the screen's own buttons do.
    if (!input().keyDown(platform::Key::Escape)) return;
    // One answer per key press, however many scripts the scene holds.
    for (MenuScript* m : scene().findAllCached<MenuScript>())
        if (m->isActive()) {
            // Each script walks the same list and stops at the first active one; just the script
            // that finds itself there acts.
            if (m == this) goBack();
            return;
        }
}

void MenuScript::goBack() {
    const auto order = platform::UiSystem::drawOrder(scene());
    // The walk runs from the end of the draw order, where the topmost object is, and the first
    // match wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        platform::Button* button = (*it)->get<platform::Button>();
        if (!button || !(*it)->get<BackButton>() || !button->clickable()) continue;
        // A button whose own picture is switched off is passed over, while one without an Image
        // still counts.
        if (const auto* image = (*it)->get<platform::Image>(); image && !image->enabled) continue;
        button->click();
        return;
    }
    if (backScene >= 0) engine().loadScene(backScene);
}

void MenuScript::Menu() {
    engine().loadScene(0);
}
void MenuScript::Stages() {
    engine().loadScene(1);
}
void MenuScript::MenuS() {
    startRoutine(LoadingScreenFade(1));
}

void MenuScript::Infinity() {
    engine().loadScene(2);
    startRoutine(LoadingScreenFade(2));
}

void MenuScript::World(int num) {
    engine().loadScene(num);
}

void MenuScript::FadeToLevel() {
    // This only shows the loading screen; OnFadeComplete is the separate operation that loads
    // scene 2.
    if (loadingScreen) loadingScreen->setActive(true);
}

void MenuScript::OnFadeComplete() {
    engine().loadScene(2);
}
void MenuScript::PauseOn() {
    // Two values change here, and PauseOff has to put both back.
    time().scale = 0.0f;
    time().paused = true;
}

void MenuScript::PauseOff() {
    time().scale = 1.0f;
    time().paused = false;
}

platform::Routine MenuScript::LoadingScreenFade(int num) {
    // The load runs in the background and is polled once per frame; if it is already done, the
    // routine ends without waiting.
    auto op = engine().loadSceneAsync(num);
    while (!op->done()) co_await platform::nextFrame();
}
