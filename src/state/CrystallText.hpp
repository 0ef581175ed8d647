#pragma once
#include "platform/data/Registry.hpp"
#include "state/BalanceText.hpp"

// Shows the crystal balance and keeps "crystalls" and "AllCrystall" in step with memory.
class CrystallText final : public BalanceText {
public:
    // Crystal balance of the process; takes the stored value when a display starts.
    static int Crystall;
    // Crystals ever picked up in runs.
    static int allCrystallCollected;

    CrystallText();
    // Lists the scene-set fields.
    static void fields(platform::Fields<CrystallText>& f);
};
