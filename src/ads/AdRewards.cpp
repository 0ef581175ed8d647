/*
 * Applies an earned reward to the live game state and writes the changed number to the store in
 * the same call. Callers own the counters and must load them first: with 7 stored and a counter
 * still at 0, a revive would store 1.
 */
#include "ads/AdRewards.hpp"

#include "platform/store/Store.hpp"
#include "run/Revive.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"

void AdRewards::crystals(platform::Store& store) {
    CrystallText::Crystall = saturatingAdd(CrystallText::Crystall, 3);
    store.setInt(keys::crystalls, CrystallText::Crystall);
}

void AdRewards::revive(platform::Store& store, int& counter) {
    // Without a live Revive no character is revived, yet the counter still rises and is stored.
    if (auto* r = Revive::Instance.get()) r->RevivePlayerFromAd();
    counter = saturatingAdd(counter, 1);
    store.setInt(keys::ReviveChecked, counter);
}

void AdRewards::doubleCoins(platform::Store& store, bool stage, int& counter) {
    if (stage) {
        if (auto* display = UIManager::Instance.get()) display->DoubleGold();
    } else {
        if (auto* display = UIManagerInfifnity::Instance.get()) display->DoubleGold();
    }
    counter = saturatingAdd(counter, 1);
    store.setInt(keys::RewardChecked, counter);
}
