#include "menus/MenuScript.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

void MenuScript::fields(platform::Fields<MenuScript>& f) {
    f("loadingScreen", &MenuScript::loadingScreen);
    f.op("Menu", &MenuScript::Menu)
        .op("Stages", &MenuScript::Stages)
        .op("MenuS", &MenuScript::MenuS)
        .op("Infinity", &MenuScript::Infinity)
        .op("World", &MenuScript::World)
        .op("FadeToLevel", &MenuScript::FadeToLevel)
        .op("OnFadeComplete", &MenuScript::OnFadeComplete)
        .op("PauseOn", &MenuScript::PauseOn)
        .op("PauseOff", &MenuScript::PauseOff);
}

void MenuScript::onStart() { time().scale = 1.0f; }

void MenuScript::frameTick() {
    // The phone's back key arrives as Escape.
    if (input().keyDown(platform::Key::Escape)) time().scale = 0.0f;
}

void MenuScript::Menu() { engine().loadScene(0); }
void MenuScript::Stages() { engine().loadScene(1); }
void MenuScript::MenuS() { startRoutine(LoadingScreenFade(1)); }

void MenuScript::Infinity() {
    engine().loadScene(2);
    startRoutine(LoadingScreenFade(2));
}

void MenuScript::World(int num) { engine().loadScene(num); }

void MenuScript::FadeToLevel() {
    if (loadingScreen) loadingScreen->setActive(true);
}

void MenuScript::OnFadeComplete() { engine().loadScene(2); }
void MenuScript::PauseOn() {
    time().scale = 0.0f;
    time().paused = true;
}

void MenuScript::PauseOff() {
    time().scale = 1.0f;
    time().paused = false;
}

platform::Routine MenuScript::LoadingScreenFade(int num) {
    auto op = engine().loadSceneAsync(num);
    while (!op->done()) co_await platform::nextFrame();
}
