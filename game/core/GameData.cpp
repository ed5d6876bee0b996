#include "game/core/GameData.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/SettingsStore.h"

namespace {

// Flags are the integers 1 and 0; only 1 reads as true.
bool ReadFlag(const std::string& key) { return engine::SettingsStore::Main().GetInt(key, 0) == 1; }
void WriteFlag(const std::string& key, bool value) { engine::SettingsStore::Main().SetInt(key, value ? 1 : 0); }
int ReadCounter(const std::string& key) { return engine::SettingsStore::Main().GetInt(key, 0); }
// Counters stop at the top of int's range rather than wrap to a negative count.
int Increment(const std::string& key) {
  const int next = engine::checked::SaturatingAdd(ReadCounter(key), 1);
  engine::SettingsStore::Main().SetInt(key, next);
  return next;
}
std::string Keyed(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

// The story flags take a value, so they can be cleared as well as set.
void GameData::SetNewGameLaunched(bool value) { WriteFlag("is_new_game_launched", value); }
bool GameData::IsNewGameLaunched() const { return ReadFlag("is_new_game_launched"); }
void GameData::SetPlayerPassIntro(bool value) { WriteFlag("player_passed_intro", value); }
bool GameData::GetPlayerPassIntro() const { return ReadFlag("player_passed_intro"); }
void GameData::SetPlayerPassPlayerRoom(bool value) { WriteFlag("player_passed_player_room", value); }
bool GameData::GetPlayerPassPlayerRoom() const { return ReadFlag("player_passed_player_room"); }
void GameData::SetPlayerPassTamagochi(bool value) { WriteFlag("player_passed_tamagochi", value); }
bool GameData::GetPlayerPassTamagochi() const { return ReadFlag("player_passed_tamagochi"); }

// The counters here move only upwards, one step per Inc call; this class offers no way to reset
// them.
int GameData::GetAdsMoneyRewardViewCount() const { return ReadCounter("ads_money_reward_view_count"); }
int GameData::IncAdsMoneyRewardViewCount() { return Increment("ads_money_reward_view_count"); }
int GameData::GetAdsEnergyRewardViewCount() const { return ReadCounter("ads_energy_reward_view_count"); }
int GameData::IncAdsEnergyRewardViewCount() { return Increment("ads_energy_reward_view_count"); }
int GameData::GetPlayTimeMinute() const { return ReadCounter("play_time_minute"); }
int GameData::IncPlayTimeMinute() { return Increment("play_time_minute"); }

// Activation takes no value and cannot be undone through this class. It is stored apart from
// selection, so neither one changes the other.
void GameData::SetIsRiloSkinActivated(int id) { WriteFlag(Keyed("is_rilo_skin_activated_", id), true); }
bool GameData::IsRiloSkinActivated(int id) const { return ReadFlag(Keyed("is_rilo_skin_activated_", id)); }
// Each skin has a selection flag of its own, and setting one does not clear the rest. A caller
// that switches from skin 1 to skin 2 has to write false for 1 as well as true for 2.
void GameData::SetIsRiloSkinSelected(int id, bool value) { WriteFlag(Keyed("is_rilo_skin_selected_", id), value); }
bool GameData::IsRiloSkinSelected(int id) const { return ReadFlag(Keyed("is_rilo_skin_selected_", id)); }
void GameData::SetIsNeedShowRilo(bool value) { WriteFlag("is_need_show_rilo", value); }
bool GameData::IsNeedShowRilo() const { return ReadFlag("is_need_show_rilo"); }

int GameData::GetPlayerRoomIopCount() const { return ReadCounter("player_room_iop_count"); }
int GameData::IncPlayerRoomIopCount() { return Increment("player_room_iop_count"); }
int GameData::GetNightEnterCount() const { return ReadCounter("player_night_enter_count"); }
int GameData::IncNightEnterCount() { return Increment("player_night_enter_count"); }

// The id is the whole key, with no prefix. It shares one set of names with the flags and counters
// in this class, so it must differ from all of their keys.
void GameData::SetIsAchievementCompleted(const std::string& externalId, bool value) { WriteFlag(externalId, value); }
bool GameData::IsAchievementCompleted(const std::string& externalId) const { return ReadFlag(externalId); }

void GameData::SetIsCookingMiniGamePassed(bool value) { WriteFlag("is_cooking_mini_game_passed", value); }
bool GameData::IsCookingMiniGamePassed() const { return ReadFlag("is_cooking_mini_game_passed"); }
void GameData::SetIsCoinDropMiniGamePlayed(bool value) { WriteFlag("is_coin_drop_mini_game_played", value); }
bool GameData::IsCoinDropMiniGamePlayed() const { return ReadFlag("is_coin_drop_mini_game_played"); }
void GameData::SetIsKnifeMiniGamePlayed(bool value) { WriteFlag("is_knife_mini_game_played", value); }
bool GameData::IsKnifeMiniGamePlayed() const { return ReadFlag("is_knife_mini_game_played"); }
void GameData::SetIsSlotMachineMiniGamePlayed(bool value) { WriteFlag("is_slot_machine_mini_game_played", value); }
bool GameData::IsSlotMachineMiniGamePlayed() const { return ReadFlag("is_slot_machine_mini_game_played"); }
void GameData::SetIsNightStarted(bool value) { WriteFlag("is_night_started", value); }
bool GameData::IsNightStarted() const { return ReadFlag("is_night_started"); }

int GameData::GetMoneyTotalCount() const { return ReadCounter("money_total_count"); }

void GameData::AddToTotalMoneyCount(int value) {
  const int total = engine::checked::SaturatingAdd(ReadCounter("money_total_count"), value);
  engine::SettingsStore::Main().SetInt("money_total_count", total);
  OnMoneyTotalCounted.Invoke(total);
}

void GameData::SetSkinOwned(int skinId) { WriteFlag(Keyed("is_owned_skin_", skinId), true); }
bool GameData::IsSkinOwned(int skinId) const { return ReadFlag(Keyed("is_owned_skin_", skinId)); }
// Stores a single id, so choosing a skin replaces the previous choice with no flag to clear,
// unlike the Rilo skins. Ownership is not checked here; that is up to the caller.
void GameData::SetSelectedSkin(int skinId) { engine::SettingsStore::Main().SetInt("selected_skin_id", skinId); }
// The default of 1 applies only while the key is absent. It says nothing about ownership, which
// has its own flag per skin.
int GameData::GetSelectedSkinId() const { return engine::SettingsStore::Main().GetInt("selected_skin_id", 1); }
void GameData::SetIsMiniHouseClothesPassed(bool value) { WriteFlag("is_mini_house_clothes_passed", value); }
bool GameData::IsMiniHouseClothesPassed() const { return ReadFlag("is_mini_house_clothes_passed"); }

// The text is the name used from outside, separate from the C++ name. Renaming a method must leave
// its text alone, or callers by name will no longer find it.
void GameData::Describe(engine::ClassBuilder<GameData>& c) {
  // Scripts, bindings and tests reach every flag and counter by name.
  c.Method("SetNewGameLaunched", &GameData::SetNewGameLaunched)
      .Method("IsNewGameLaunched", &GameData::IsNewGameLaunched)
      .Method("SetPlayerPassIntro", &GameData::SetPlayerPassIntro)
      .Method("GetPlayerPassIntro", &GameData::GetPlayerPassIntro)
      .Method("SetPlayerPassPlayerRoom", &GameData::SetPlayerPassPlayerRoom)
      .Method("GetPlayerPassPlayerRoom", &GameData::GetPlayerPassPlayerRoom)
      .Method("SetPlayerPassTamagochi", &GameData::SetPlayerPassTamagochi)
      .Method("GetPlayerPassTamagochi", &GameData::GetPlayerPassTamagochi)
      .Method("GetAdsMoneyRewardViewCount", &GameData::GetAdsMoneyRewardViewCount)
      .Method("IncAdsMoneyRewardViewCount", &GameData::IncAdsMoneyRewardViewCount)
      .Method("GetAdsEnergyRewardViewCount", &GameData::GetAdsEnergyRewardViewCount)
      .Method("IncAdsEnergyRewardViewCount", &GameData::IncAdsEnergyRewardViewCount)
      .Method("GetPlayTimeMinute", &GameData::GetPlayTimeMinute)
      .Method("IncPlayTimeMinute", &GameData::IncPlayTimeMinute)
      .Method("SetIsRiloSkinActivated", &GameData::SetIsRiloSkinActivated)
      .Method("IsRiloSkinActivated", &GameData::IsRiloSkinActivated)
      .Method("SetIsRiloSkinSelected", &GameData::SetIsRiloSkinSelected)
      .Method("IsRiloSkinSelected", &GameData::IsRiloSkinSelected)
      .Method("SetIsNeedShowRilo", &GameData::SetIsNeedShowRilo)
      .Method("IsNeedShowRilo", &GameData::IsNeedShowRilo)
      .Method("GetPlayerRoomIopCount", &GameData::GetPlayerRoomIopCount)
      .Method("IncPlayerRoomIopCount", &GameData::IncPlayerRoomIopCount)
      .Method("GetNightEnterCount", &GameData::GetNightEnterCount)
      .Method("IncNightEnterCount", &GameData::IncNightEnterCount)
      .Method("SetIsAchievementCompleted", &GameData::SetIsAchievementCompleted)
      .Method("IsAchievementCompleted", &GameData::IsAchievementCompleted)
      .Method("SetIsCookingMiniGamePassed", &GameData::SetIsCookingMiniGamePassed)
      .Method("IsCookingMiniGamePassed", &GameData::IsCookingMiniGamePassed)
      .Method("SetIsCoinDropMiniGamePlayed", &GameData::SetIsCoinDropMiniGamePlayed)
      .Method("IsCoinDropMiniGamePlayed", &GameData::IsCoinDropMiniGamePlayed)
      .Method("SetIsKnifeMiniGamePlayed", &GameData::SetIsKnifeMiniGamePlayed)
      .Method("IsKnifeMiniGamePlayed", &GameData::IsKnifeMiniGamePlayed)
      .Method("SetIsSlotMachineMiniGamePlayed", &GameData::SetIsSlotMachineMiniGamePlayed)
      .Method("IsSlotMachineMiniGamePlayed", &GameData::IsSlotMachineMiniGamePlayed)
      .Method("SetIsNightStarted", &GameData::SetIsNightStarted)
      .Method("IsNightStarted", &GameData::IsNightStarted)
      .Method("GetMoneyTotalCount", &GameData::GetMoneyTotalCount)
      .Method("AddToTotalMoneyCount", &GameData::AddToTotalMoneyCount)
      .Method("SetSkinOwned", &GameData::SetSkinOwned)
      .Method("IsSkinOwned", &GameData::IsSkinOwned)
      .Method("SetSelectedSkin", &GameData::SetSelectedSkin)
      .Method("GetSelectedSkinId", &GameData::GetSelectedSkinId)
      .Method("SetIsMiniHouseClothesPassed", &GameData::SetIsMiniHouseClothesPassed)
      .Method("IsMiniHouseClothesPassed", &GameData::IsMiniHouseClothesPassed);
}
