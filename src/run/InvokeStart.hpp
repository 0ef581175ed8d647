#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"

// The start countdown: holds game time at 0 while it shows 3, 2, 1, then lets the run go.
class InvokeStart final : public platform::Component {
public:
    // The three figures, shown one after another.
    platform::Ref<platform::SceneObject> text3;
    platform::Ref<platform::SceneObject> text2;
    platform::Ref<platform::SceneObject> text1;
    // Remaining count, at most 3; falls by 0.03 per frame tick.
    float timer = 3.0f;

    // Lists the scene-set fields.
    static void fields(platform::Fields<InvokeStart>& f);

private:
    void onStart() override;
    void frameTick() override;
};
