/*
 * Adds a crystal touched by the player to the balance and to the collected total, saves both and
 * removes the crystal.
 */
#include "run/Crystall.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/store/Store.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/RoundDisplay.hpp"
#include "state/Saturating.hpp"

void Crystall::onTriggerEnter(platform::Collider& other) {
    if (other.object().tag != "Player") return;

    CrystallText::Crystall = saturatingAdd(CrystallText::Crystall, 1);
    CrystallText::allCrystallCollected = saturatingAdd(CrystallText::allCrystallCollected, 1);
    // The endless run has no stage display; its own display counts the crystal instead.
    if (auto* display = RoundDisplay::Live.get()) display->addGem(1);
    // Both stored values are overwritten from memory, so CrystallText must hold the saved counts
    // before the first pickup.
    store().setInt(keys::crystalls, CrystallText::Crystall);
    store().setInt(keys::AllCrystall, CrystallText::allCrystallCollected);
    object().remove();
}
