#pragma once
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// Moving between scenes, pause and resume; its operations are bound to buttons.
class MenuScript final : public platform::Component {
public:
    platform::Ref<platform::SceneObject> loadingScreen;
    // The scene the back key loads when no BackButton is shown; -1: none (the main menu).
    int backScene = -1;

    static void fields(platform::Fields<MenuScript>& f);

    void Menu();
    void Stages();
    void MenuS();
    void Infinity();
    void World(int num);
    void FadeToLevel();
    void OnFadeComplete();
    void PauseOn();
    void PauseOff();

    // Loads scene `num` asynchronously and ends once the load is done.
    platform::Routine LoadingScreenFade(int num);

private:
    void onStart() override;
    void frameTick() override;
    // The back key's rule (BackButton.hpp): press the top-most back button, else load backScene.
    void goBack();
};
