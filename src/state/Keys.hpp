#pragma once
#include <string>

// Every saved-state key the game uses, spelt exactly as stored. Families are built by the helpers
// below so that an index is always decimal without leading zeros.
namespace keys {

// Currencies and totals.
inline constexpr const char* coins = "coins";
inline constexpr const char* AllMoney = "AllMoney";
inline constexpr const char* crystalls = "crystalls";
inline constexpr const char* AllCrystall = "AllCrystall";

// The run.
inline constexpr const char* SaveScore = "SaveScore";
inline constexpr const char* Jumps = "Jumps";
inline constexpr const char* ReviveChecked = "ReviveChecked";
inline constexpr const char* RewardChecked = "RewardChecked";

// Stage progress.
inline constexpr const char* LevelComplete = "LevelComplete";
inline constexpr const char* EarthComplete = "EarthComplete";
inline constexpr const char* MarsComplete = "MarsComplete";
inline constexpr const char* MoonComplete = "MoonComplete";
inline constexpr const char* ViolComplete = "ViolComplete";
inline constexpr const char* DesertComplete = "DesertComplete";
inline constexpr const char* StageCounter = "StageCounter";
inline constexpr const char* CompleteQuest = "CompleteQuest";
inline constexpr const char* BoughtPlanet = "BoughtPlanet";

// Skins.
inline constexpr const char* SkinId = "SkinId";
inline constexpr const char* SkinBuy = "SkinBuy";
inline constexpr const char* LastSkin = "LastSkin";
inline std::string isSelected(int slot) {
    return "isSelected_" + std::to_string(slot);
}  // 1..12
inline std::string isPurchasedSkin(int slot) {
    return "isPurchasedSkin_" + std::to_string(slot);
}  // 2..11
inline std::string isGray(int index) {
    return "isGray_" + std::to_string(index);
}  // 1..10

// Achievements.
inline std::string MustTakeReward(int i) {
    return "MustTakeReward" + std::to_string(i);
}  // 0..24
inline std::string TakeAcheiveNo(int i) {
    return "TakeAcheiveNo" + std::to_string(i);
}  // 0..24
inline constexpr const char* CompletedRecords = "CompletedRecords";

// Timed gift and notification.
inline constexpr const char* lastOpen = "lastOpen";
inline constexpr const char* CheckedReward = "CheckedReward";
inline constexpr const char* NotifIndex = "NotifIndex";

// Menus and settings.
inline constexpr const char* InfoID = "InfoID";
inline constexpr const char* muted = "muted";
inline constexpr const char* Music = "Music";
inline constexpr const char* FirstS = "FirstS";
inline constexpr const char* FxIndex = "FxIndex";
inline constexpr const char* Language = "Language";

}  // namespace keys
