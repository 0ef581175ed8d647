/*
 * Switches pop-ups on and off by index and plays a sound when one is taken; showing and hiding
 * share one lookup, which turns a bad index into null.
 */
#include "rewards/RewardsContainer.hpp"

void RewardsContainer::fields(platform::Fields<RewardsContainer>& f) {
    f("rewards", &RewardsContainer::rewards);
    f("myFx", &RewardsContainer::myFx);
    f("RewFx", &RewardsContainer::RewFx);
    f.op("TakeReward", &RewardsContainer::TakeReward);
    f.op("SoundRew", &RewardsContainer::SoundRew);
    f.op("CloseRew", &RewardsContainer::CloseRew);
}

platform::SceneObject* RewardsContainer::popup(int index) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(rewards.size())) return nullptr;
    return rewards[static_cast<size_t>(index)].get();
}

void RewardsContainer::TakeReward(int index) {
    if (auto* p = popup(index)) p->setActive(true);
    // Outside the if, so the sound plays even when the index has no pop-up.
    SoundRew();
}

void RewardsContainer::SoundRew() {
    if (myFx) myFx->playOneShot(RewFx);
}

void RewardsContainer::CloseRew(int index) {
    if (auto* p = popup(index)) p->setActive(false);
}
