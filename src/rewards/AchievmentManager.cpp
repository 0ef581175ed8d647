/*
 * Judges the achievements against their saved counters every frame and turns the result into
 * percentages, bars, reward controls and stored waiting flags. frameTick sends the counter entries
 * through SetTheRecord, which sets their complete flags, and the last entry through TotalScore,
 * which counts those flags and calls showState for the complete ones, so that entry has to come
 * last. Taken state arrives separately: TakenReward loads it at start and SetBool sets it on a
 * claim, both in the taked field that showState and the waiting flag read.
 */
#include "rewards/AchievmentManager.hpp"

#include <vector>

#include "platform/log/Log.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "state/CrystallText.hpp"
#include "state/Keys.hpp"
#include "state/Saturating.hpp"

platform::InstanceSlot<AchievmentManager> AchievmentManager::Instance;

void AchievmentManager::fields(platform::Fields<AchievmentManager>& f) {
    f("details", &AchievmentManager::details);
    f.op("TakeReward", &AchievmentManager::TakeReward);
    f.op("SetBool", &AchievmentManager::SetBool);
    f.op("TakeYODA", &AchievmentManager::TakeYODA);
}

void AchievmentManager::onCreate() {
    Instance.set(this);
}

void AchievmentManager::onStart() {
    // Taken marks must be loaded before entries are evaluated: with taked still false, a complete
    // entry would store a waiting flag of 1 for a reward already taken.
    TakenReward();
}

void AchievmentManager::frameTick() {
    for (int i = 0; i < AchievementTable::count; ++i) {
        AchievmentDetails& d = details[static_cast<size_t>(i)];
        if (i == AchievementTable::allIndex) {
            TotalScore(AchievementTable::allIndex, d.progress.get());
        } else {
            const auto& e = AchievementTable::entry(i);
            SetTheRecord(e.threshold, i, e.key, d.progress.get());
        }
        // Rewritten every frame, so the flag falls back to 0 on the first frame after SetBool
        // marks the entry taken.
        store().setInt(keys::MustTakeReward(i), d.complete && !d.taked ? 1 : 0);
    }
}

void AchievmentManager::showState(AchievmentDetails& d) {
    if (!d.complete) return;
    if (d.progressGm) d.progressGm->setActive(false);
    // A taken reward is never offered again.
    if (d.reward) d.reward->setActive(!d.taked);
    if (d.iconOfReward) d.iconOfReward->setActive(d.taked);
}

void AchievmentManager::SetTheRecord(int iToRecords, int i, const std::string& key,
                                     platform::Text* progressText) {
    if (i < 0 || i >= AchievementTable::count) return;
    AchievmentDetails& d = details[static_cast<size_t>(i)];
    const int32_t v = store().getInt(key);
    // Only ever set here, so an entry stays complete for this visit even if its counter drops. It
    // comes before percentShown, which needs this frame's answer.
    if (AchievementTable::reached(v, iToRecords)) d.complete = true;
    if (progressText)
        showProgress(d, *progressText, AchievementTable::percentShown(v, iToRecords, d.complete));
}

void AchievmentManager::showProgress(AchievmentDetails& d, platform::Text& text, int percent) {
    text.text = std::to_string(percent) + "%";
    // A bar in the progress display (an image filled from the left) shows the same share.
    if (!d.progressGm) return;
    // Walks the whole subtree with an explicit stack. Visiting order does not matter, since each
    // horizontal bar found gets the same share: 45 percent gives a fill of 0.45.
    std::vector<platform::SceneObject*> open{d.progressGm.get()};
    while (!open.empty()) {
        platform::SceneObject* o = open.back();
        open.pop_back();
        if (auto* bar = o->get<platform::Image>(); bar && bar->fillMethod == platform::FillMethod::Horizontal)
            bar->fillAmount = static_cast<float>(percent) / 100.0f;
        for (const auto& child : o->children()) open.push_back(child.get());
    }
}

void AchievmentManager::TotalScore(int iToRecords, platform::Text* progressText) {
    int n = 0;
    for (int i = 0; i < AchievementTable::allIndex; ++i) {
        AchievmentDetails& d = details[static_cast<size_t>(i)];
        if (!d.complete) continue;
        showState(d);
        ++n;
    }
    AchievmentDetails& all = details[AchievementTable::allIndex];
    if (AchievementTable::reached(n, iToRecords)) all.complete = true;
    showState(all);
    // The last entry counts itself too: 5 complete entries store 5, but all 24 store 25. With none
    // complete the stored number is left untouched.
    if (n > 0 || all.complete) store().setInt(keys::CompletedRecords, n + (all.complete ? 1 : 0));
    if (progressText)
        showProgress(all, *progressText, AchievementTable::percentShown(n, iToRecords, all.complete));
}

// Only pays the crystals; marking the entry as taken is left to SetBool.
void AchievmentManager::TakeReward(int reward) {
    CrystallText::Crystall = saturatingAdd(CrystallText::Crystall, reward);
    store().setInt(keys::crystalls, CrystallText::Crystall);
}

void AchievmentManager::SetBool(int i) {
    if (i < 0 || i >= AchievementTable::count) return;
    AchievmentDetails& d = details[static_cast<size_t>(i)];
    d.taked = true;
    store().setInt(keys::TakeAcheiveNo(i), 1);
    // At once, not on the next visit: a reward left on screen could be taken again.
    if (d.reward) d.reward->setActive(false);
    if (d.iconOfReward) d.iconOfReward->setActive(true);
}

void AchievmentManager::TakenReward() {
    for (int i = 0; i < AchievementTable::count; ++i) {
        AchievmentDetails& d = details[static_cast<size_t>(i)];
        const int32_t value = store().getInt(keys::TakeAcheiveNo(i));
        log().debug("Key Num: " + std::to_string(value));
        if (value != 1) continue;
        d.taked = true;
        if (d.reward) d.reward->setActive(false);
        if (d.iconOfReward) d.iconOfReward->setActive(true);
    }
}

void AchievmentManager::TakeYODA() {
    store().setInt(keys::LastSkin, 1);
}
