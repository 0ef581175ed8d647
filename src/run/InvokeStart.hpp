#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"

// The start countdown: holds game time at 0 while it shows 3, 2, 1, then lets the run go. Resume()
// runs the same figures again, quicker, when the player comes back from the pause. While the game
// is paused the figures hide, so none shows behind the pause panel.
class InvokeStart final : public platform::Component {
public:
    // The three figures, shown one after another.
    platform::Ref<platform::SceneObject> text3;
    platform::Ref<platform::SceneObject> text2;
    platform::Ref<platform::SceneObject> text1;
    // Remaining count, at most 3; falls by 0.03 per frame tick.
    float timer = 3.0f;
    // The scene index that the player starts again from its game-over page (-1: none): its next
    // countdown takes a second, as after a pause, since the player has seen the first one.
    // Process-wide; the next countdown to start clears it.
    static int quickStartScene;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<InvokeStart>& f);

    // Counts 3, 2, 1 over about a second, holding game time at 0, then lets the run go on. While
    // the start countdown is still running it carries on instead.
    void Resume();

private:
    void onStart() override;
    void frameTick() override;
    void showOnly(const platform::Ref<platform::SceneObject>& figure);
    // The figure of the current count.
    const platform::Ref<platform::SceneObject>& figureNow() const;

    float step_ = 0.03f;   // count taken off per frame tick
    bool hidden_ = false;  // the figures are hidden for a pause
};
