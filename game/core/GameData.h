// GameData: the named story flags, counters and per-skin flags that several
// subsystems share, read and written straight through to the settings store.
// Scenes, saves and the design bind its names as spelled (SetPlayerPassTamagochi, GetPlayerPassTamagochi): do not "fix"
// them.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "game/core/SingletonWithDestroy.h"

class GameData : public SingletonWithDestroy<GameData> {
 public:
  void SetNewGameLaunched(bool value);
  bool IsNewGameLaunched() const;
  void SetPlayerPassIntro(bool value);
  bool GetPlayerPassIntro() const;
  void SetPlayerPassPlayerRoom(bool value);
  bool GetPlayerPassPlayerRoom() const;
  void SetPlayerPassTamagochi(bool value);
  bool GetPlayerPassTamagochi() const;

  int GetAdsMoneyRewardViewCount() const;
  // Each Inc method returns the new count, already stored.
  int IncAdsMoneyRewardViewCount();
  int GetAdsEnergyRewardViewCount() const;
  int IncAdsEnergyRewardViewCount();
  int GetPlayTimeMinute() const;
  int IncPlayTimeMinute();

  void SetIsRiloSkinActivated(int id);  // always writes 1
  bool IsRiloSkinActivated(int id) const;
  // Affects this id only; the flag of a skin selected earlier must be cleared by a separate call.
  void SetIsRiloSkinSelected(int id, bool value);
  bool IsRiloSkinSelected(int id) const;
  void SetIsNeedShowRilo(bool value);
  bool IsNeedShowRilo() const;

  int GetPlayerRoomIopCount() const;
  int IncPlayerRoomIopCount();
  int GetNightEnterCount() const;
  int IncNightEnterCount();

  // externalId is used as the store key as it stands.
  void SetIsAchievementCompleted(const std::string& externalId, bool value);
  bool IsAchievementCompleted(const std::string& externalId) const;

  void SetIsCookingMiniGamePassed(bool value);
  bool IsCookingMiniGamePassed() const;
  void SetIsCoinDropMiniGamePlayed(bool value);
  bool IsCoinDropMiniGamePlayed() const;
  void SetIsKnifeMiniGamePlayed(bool value);
  bool IsKnifeMiniGamePlayed() const;
  void SetIsSlotMachineMiniGamePlayed(bool value);
  bool IsSlotMachineMiniGamePlayed() const;
  void SetIsNightStarted(bool value);
  bool IsNightStarted() const;

  int GetMoneyTotalCount() const;
  // Counts income towards the coin-collector achievements, which hear the new total.
  void AddToTotalMoneyCount(int value);
  static inline engine::Event<int> OnMoneyTotalCounted;  // the running total after an income

  void SetSkinOwned(int skinId);  // always writes 1
  bool IsSkinOwned(int skinId) const;
  // Replaces the earlier choice and does not check IsSkinOwned.
  void SetSelectedSkin(int skinId);
  int GetSelectedSkinId() const;  // 1 when never chosen
  void SetIsMiniHouseClothesPassed(bool value);
  bool IsMiniHouseClothesPassed() const;

  static void Describe(engine::ClassBuilder<GameData>& c);
};
