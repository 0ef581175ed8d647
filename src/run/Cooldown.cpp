#include "run/Cooldown.hpp"

#include "platform/core/Time.hpp"

void Cooldown::fields(platform::Fields<Cooldown>& f) {
    f("pages", &Cooldown::pages);
    f("rebirth", &Cooldown::rebirth);
    f("cooldown", &Cooldown::cooldown);
    f.op("Fill", &Cooldown::Fill);
}

void Cooldown::onStart() {
    isCooldown = true;
}

void Cooldown::onShow() {
    // Shown again for a second death: the offer must not flash up for a frame (and take a tap)
    // just because this object ticks before the one that showed it.
    if (started() && (!isCooldown || revived)) showFinalPage();
}

void Cooldown::showFinalPage() {
    if (pages[0]) pages[0]->setActive(false);
    if (pages[1]) pages[1]->setActive(true);
}

float Cooldown::ratePerSecond() const {
    const float length = cooldown - 0.5f;
    return length > 0.0f ? 1.0f / length : 0.0f;
}

void Cooldown::frameTick() {
    if (isCooldown) {
        bool ranOut = false;
        if (auto* ring = rebirth.get()) {
            // A length of 0.5 s or less leaves nothing to count: the ring is empty at once,
            // instead of dividing by zero and sticking on a NaN fill.
            const float rate = ratePerSecond();
            if (rate > 0.0f) ring->fillAmount += time().deltaTime * -rate;
            if (rate == 0.0f || ring->fillAmount <= 0.0f) {
                ring->fillAmount = 1.0f;
                isCooldown = false;
                ranOut = true;
            }
        }
        if (!ranOut && !revived) return;
    }
    showFinalPage();
}

void Cooldown::Fill() {
    if (auto* ring = rebirth.get()) ring->fillAmount -= ratePerSecond();
}
