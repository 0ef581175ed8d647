#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "platform/ui/Text.hpp"

// The endless-mode run display. Only element 1 of each text pair is refreshed; element 0 keeps
// what the scene put there.
class UIManagerInfifnity final : public platform::Component {
public:
    // The live endless-mode display (the last one created).
    static platform::InstanceSlot<UIManagerInfifnity> Instance;

    // Element 1 shows the round's coins.
    std::array<platform::Ref<platform::Text>, 2> goldTexts;
    // Element 1 shows the round's crystals.
    std::array<platform::Ref<platform::Text>, 2> crystallTexts;
    // Coins gained this round; 0 on start.
    int coinPerRound = 0;
    // Crystals gained this round minus those spent on a revive; starts at the scene's value.
    int crystallPerRound = 0;

    // Lists the scene-set fields and the operations scene data may call.
    static void fields(platform::Fields<UIManagerInfifnity>& f);

    // Adds num coins to the round.
    void addGold(int num);
    // Takes num crystals from the round (may go below 0).
    void minusGem(int num);
    // Pays the round's coins a second time and doubles the round's count; writes "coins".
    void DoubleGold();
    // Counts crystals picked up in an endless round (there is no stage display to take them).
    void addRoundGem(int num);

private:
    void onCreate() override;
    void onStart() override;
    void frameTick() override;
};
