#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Component.hpp"
#include "platform/core/Tracked.hpp"
#include "platform/ui/Text.hpp"

// What the two run displays share (UIManager in the stages, UIManagerInfifnity in the endless run):
// the round's coins and crystals, the texts that show them, and doubling the round's coins.
class RoundDisplay : public platform::Component {
public:
    // The live run display of either mode (the last one created); empty when the scene has none.
    static inline platform::InstanceSlot<RoundDisplay> Live;

    // The texts of the round's coins and of its crystals (which of each pair are refreshed is the
    // mode's choice).
    std::array<platform::Ref<platform::Text>, 2> goldTexts;
    std::array<platform::Ref<platform::Text>, 2> crystallTexts;
    // Coins gained this round; 0 on start.
    int coinPerRound = 0;
    // Crystals gained this round minus those spent on a revive; starts at the scene's value.
    int crystallPerRound = 0;

    // Adds num coins to the round.
    void addGold(int num);
    // Adds num crystals to the round.
    void addGem(int num);
    // Takes num crystals from the round (may go below 0).
    void minusGem(int num);
    // Pays the round's coins a second time and doubles the round's count; writes "coins".
    void DoubleGold();

protected:
    void onCreate() override;
    void onStart() override;
    // Shows the round's counts in the texts of each pair from index `first` on.
    void showRound(std::size_t first);
};
