/*
 * Answers from the store alone, with no screen state, whether an achievement is complete, taken or
 * waiting to be claimed. Each plain entry pairs a counter key with a threshold, and several
 * entries may share a key, as the three AllMoney steps do. rewardWaiting combines complete and
 * taken over all 25 entries and stops at the first match.
 */
#include "rewards/AchievementTable.hpp"

#include <array>
#include <cmath>

#include "platform/store/Store.hpp"
#include "state/Keys.hpp"

namespace {
const std::array<AchievementTable::Entry, AchievementTable::allIndex> kEntries{{
    {keys::AllMoney, 5000},    {keys::AllMoney, 10000},  {keys::AllMoney, 20000},  {keys::EarthComplete, 1},
    {keys::MarsComplete, 2},   {keys::MoonComplete, 3},  {keys::ViolComplete, 4},  {keys::DesertComplete, 5},
    {keys::SkinBuy, 3},        {keys::SkinBuy, 5},       {keys::SkinBuy, 10},      {keys::CheckedReward, 5},
    {keys::CheckedReward, 10}, {keys::AllCrystall, 30},  {keys::AllCrystall, 80},  {keys::RewardChecked, 3},
    {keys::RewardChecked, 7},  {keys::ReviveChecked, 3}, {keys::ReviveChecked, 7}, {keys::Jumps, 1000},
    {keys::Jumps, 5000},       {keys::CompleteQuest, 1}, {keys::SaveScore, 3000},  {keys::SaveScore, 5000},
}};
}  // namespace

const AchievementTable::Entry& AchievementTable::entry(int i) {
    // at() throws std::out_of_range for 24 and above; a negative index becomes a huge size_t and
    // throws too.
    return kEntries.at(static_cast<size_t>(i));
}

bool AchievementTable::complete(const platform::Store& store, int i) {
    if (i == allIndex) {
        // The recursion goes one level deep, since k stays below allIndex.
        for (int k = 0; k < allIndex; ++k)
            if (!complete(store, k)) return false;
        return true;
    }
    const Entry& e = entry(i);
    return reached(store.getInt(e.key), e.threshold);
}

bool AchievementTable::taken(const platform::Store& store, int i) {
    return store.getInt(keys::TakeAcheiveNo(i)) == 1;
}

bool AchievementTable::rewardWaiting(const platform::Store& store) {
    for (int i = 0; i < count; ++i)
        if (complete(store, i) && !taken(store, i)) return true;
    return false;
}

int AchievementTable::percentShown(int32_t value, int32_t threshold, bool isComplete) {
    if (isComplete) return 100;
    if (threshold <= 0) return 0;
    // Single precision, as the screen always computed it; rint rounds halves to even.
    const float p = std::rint(static_cast<float>(value) / static_cast<float>(threshold) * 100.0f);
    if (!(p > 0.0f)) return 0;
    // 4999 of 5000 is 99.98, which rounds to 100 but shows as 99 until the entry is complete.
    return p > 99.0f ? 99 : static_cast<int>(p);
}
