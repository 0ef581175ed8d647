#pragma once

namespace platform {
class Store;
}

// The three rewards an ad earns, the same whichever service showed it. Counters saturate and are
// stored at once.
class AdRewards {
public:
    // +3 crystals; writes "crystalls".
    static void crystals(platform::Store& store);
    // Revives the character through the live Revive; counter + 1, written to "ReviveChecked".
    static void revive(platform::Store& store, int& counter);
    // Doubles the round's coins of the stage-mode (stage) or endless-mode display; counter + 1,
    // written to "RewardChecked".
    static void doubleCoins(platform::Store& store, bool stage, int& counter);
};
