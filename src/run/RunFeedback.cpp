/*
 * Compares each frame with the one before to find deaths, revives and pickups. The remembered
 * values are taken on start and renewed every tick, after the comparisons that need them.
 */
#include "run/RunFeedback.hpp"

#include <algorithm>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "state/CrystallText.hpp"
#include "state/MoneyText.hpp"

void RunFeedback::fields(platform::Fields<RunFeedback>& f) {
    f("player", &RunFeedback::player);
    f("camShake", &RunFeedback::camShake);
    f("coinBurst", &RunFeedback::coinBurst);
    f("crystalBurst", &RunFeedback::crystalBurst);
    f("flash", &RunFeedback::flash);
    f("flashAlpha", &RunFeedback::flashAlpha);
    f("flashSeconds", &RunFeedback::flashSeconds);
}

bool RunFeedback::alive() const {
    // A missing player, health of 0 or less, or a hidden object all count as not alive.
    return player && player->health > 0.0f && player->object().activeInHierarchy();
}

void RunFeedback::onStart() {
    wasAlive_ = alive();
    // The totals are process-wide, so starting from 0 would take earlier pickups for new ones.
    coins_ = MoneyText::allMoneyCollected;
    crystals_ = CrystallText::allCrystallCollected;
    if (flash) flash->object().setActive(false);
}

void RunFeedback::frameTick() {
    const bool now = alive();
    if (wasAlive_ && !now && camShake) camShake->Shake();
    // A length of 0 starts no flash, which also keeps the division below from dividing by zero.
    if (!wasAlive_ && now && flash && flashSeconds > 0.0f) {
        flashLeft_ = flashSeconds;
        flash->object().setActive(true);
    }
    wasAlive_ = now;

    // Pickups raise the totals in this frame's physics steps, while the character touches them.
    if (now) {
        const glm::vec3 at = player->object().position();
        if (MoneyText::allMoneyCollected > coins_ && coinBurst) scene().spawn(coinBurst, at);
        if (CrystallText::allCrystallCollected > crystals_ && crystalBurst) scene().spawn(crystalBurst, at);
    }
    // Renewed while the character is dead too, so a rise in that time causes no burst on its
    // return.
    coins_ = MoneyText::allMoneyCollected;
    crystals_ = CrystallText::allCrystallCollected;

    if (flashLeft_ > 0.0f && flash) {
        // Real time: the flash fades the same way whatever the time scale does meanwhile.
        flashLeft_ = std::max(0.0f, flashLeft_ - time().unscaledDeltaTime);
        // With alpha 0.7 and 0.28 of 0.35 seconds left, this gives 0.56.
        flash->color.a = flashAlpha * flashLeft_ / flashSeconds;
        if (flashLeft_ == 0.0f) flash->object().setActive(false);
    }
}
