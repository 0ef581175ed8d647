/*
 * Two scene operations bring the character back along the same path: leavePanel hides the panel
 * and empties the map, then returnToRun reactivates the character. The stage flag picks the
 * manager and the display. The paid operation also takes crystals and counts the revive in the
 * store.
 */
#include "run/Revive.hpp"

#include "mapgen/GameManager.hpp"
#include "mapgen/StageManager.hpp"
#include "platform/store/Store.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"
#include "state/UIManager.hpp"
#include "state/UIManagerInfifnity.hpp"

namespace {
constexpr int kPrice = 5;
}

platform::InstanceSlot<Revive> Revive::Instance;
int Revive::reviveChecked = 0;

void Revive::fields(platform::Fields<Revive>& f) {
    f("pm", &Revive::pm);
    f("cooldown", &Revive::cooldown);
    f("player", &Revive::player);
    f("stage", &Revive::stage);
    f("gameOver", &Revive::gameOver);
    f("UI", &Revive::UI);
    f.op("RevivePlayer", &Revive::RevivePlayer);
    f.op("RevivePlayerFromAd", &Revive::RevivePlayerFromAd);
}

void Revive::onCreate() {
    Instance.set(this);
}

void Revive::onStart() {
    reviveChecked = store().getInt(keys::ReviveChecked);
}

void Revive::leavePanel() {
    if (gameOver) gameOver->setActive(false);
    if (stage) {
        if (auto* manager = StageManager::getInstance(log())) manager->EmptyMap();
    } else {
        if (auto* manager = GameManager::getInstance(log())) manager->EmptyMap();
    }
}

void Revive::returnToRun() {
    // The character comes back where it fell; the map behind it is the empty one.
    if (player) player->setActive(true);
    // Must be above 0 before the character's next frame tick, which would otherwise hide it and
    // open the game-over panel again.
    if (pm) pm->health = 1.0f;
    if (cooldown) cooldown->revived = true;
}

void Revive::RevivePlayer() {
    // Tested before anything changes, so with 4 crystals the panel and map stay as they are;
    // exactly 5 is enough.
    if (CrystallText::Crystall < kPrice) return;
    leavePanel();
    if (stage) {
        if (auto* display = UIManager::Instance.get()) display->minusGem(kPrice);
    } else {
        if (auto* display = UIManagerInfifnity::Instance.get()) display->minusGem(kPrice);
    }
    returnToRun();
    CrystallText::Crystall -= kPrice;
    if (UI) UI->setActive(true);
    store().setInt(keys::crystalls, CrystallText::Crystall);
    reviveChecked = saturatingAdd(reviveChecked, 1);
    store().setInt(keys::ReviveChecked, reviveChecked);
}

// Skips the price test, the payment and the count, so it works with 0 crystals.
void Revive::RevivePlayerFromAd() {
    leavePanel();
    returnToRun();
    if (UI) UI->setActive(true);
}
