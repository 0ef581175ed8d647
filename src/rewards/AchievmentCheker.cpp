/*
 * Each tick compares the table's answer with the badge's own active flag and calls setActive only
 * when they differ.
 */
#include "rewards/AchievmentCheker.hpp"

#include "rewards/AchievementTable.hpp"

void AchievmentCheker::fields(platform::Fields<AchievmentCheker>& f) {
    f("attention", &AchievmentCheker::attention);
}

void AchievmentCheker::frameTick() {
    if (!attention) return;
    const bool waiting = AchievementTable::rewardWaiting(store());
    if (attention->activeSelf() != waiting) attention->setActive(waiting);
}
