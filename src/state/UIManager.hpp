#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// The stage-mode run display: the round's coins and crystals, and the stage-complete panel.
class UIManager final : public platform::Component {
public:
    // The live stage-mode display (the last one created).
    static platform::InstanceSlot<UIManager> Instance;

    // Both show the round's coins.
    std::array<platform::Ref<platform::Text>, 2> goldTexts;
    // Both show the round's crystals.
    std::array<platform::Ref<platform::Text>, 2> crystallTexts;
    // Coins gained this round; 0 on start.
    int coinPerRound = 0;
    // Crystals gained this round minus those spent on a revive; starts at the scene's value.
    int crystallPerRound = 0;
    // The stage-complete panel.
    platform::Ref<platform::SceneObject> complete;
    // The in-run controls, hidden when the stage is complete.
    platform::Ref<platform::SceneObject> uiMenu;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<UIManager>& f);

    // Adds num coins to the round.
    void addGold(int num);
    // Adds num crystals to the round.
    void addGem(int num);
    // Takes num crystals from the round (may go below 0).
    void minusGem(int num);
    // Pays the round's coins a second time and doubles the round's count; writes "coins".
    void DoubleGold();
    // Stage finished: records it, shows `complete`, hides `uiMenu` and stops game time.
    void setActive();

private:
    void onCreate() override;
    void onStart() override;
    void frameTick() override;
};
