#pragma once
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"

// The first-run information panel and the tip that points to it.
class InfoScript final : public platform::Component {
public:
    platform::Ref<platform::SceneObject> Info;
    platform::Ref<platform::SceneObject> Tip;
    platform::Ref<platform::Animator> TipAnim;

    static void fields(platform::Fields<InfoScript>& f);
    void InfoClose();

private:
    void onStart() override;
    int currentID = 0;
};
