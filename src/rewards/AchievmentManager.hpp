#pragma once
#include <array>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/data/Registry.hpp"
#include "rewards/AchievementTable.hpp"
#include "rewards/AchievmentDetails.hpp"

// The achievements screen: evaluates the 25 entries every frame, shows their progress and their
// reward controls, and keeps the waiting-reward flags "MustTakeReward0".."MustTakeReward24".
class AchievmentManager final : public platform::Component {
public:
    // The live manager (the last one created).
    static platform::InstanceSlot<AchievmentManager> Instance;

    // The 25 entries in table order.
    std::array<AchievmentDetails, AchievementTable::count> details;

    static void fields(platform::Fields<AchievmentManager>& f);

    // Evaluates entry i against threshold iToRecords and the saved counter `key`; shows the percentage.
    void SetTheRecord(int iToRecords, int i, const std::string& key, platform::Text* progressText);
    // Evaluates entry 24 (iToRecords: how many entries it counts) and shows the share complete.
    void TotalScore(int iToRecords, platform::Text* progressText);
    // Adds `reward` crystals and stores the balance.
    void TakeReward(int reward);
    // Marks entry i taken: stored, its reward control hidden and its taken mark shown.
    void SetBool(int i);
    // Restores the taken state of every entry from the store.
    void TakenReward();
    // Grants the achievement skin ("LastSkin" = 1).
    void TakeYODA();

private:
    // Writes the percentage into `text` and fills the bar of d's progress display as far.
    void showProgress(AchievmentDetails& d, platform::Text& text, int percent);
    void onCreate() override;
    void onStart() override;
    void frameTick() override;
    // Shows the entry's objects for its state: progress, offered reward or taken mark.
    void showState(AchievmentDetails& d);
};
