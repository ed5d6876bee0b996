// The slot machine on the room's console: a pull costs money; the machine decides
// before the reels turn whether the pull wins (then it picks the winning symbol by
// its table of chances and steers all three reels onto it) or lets them stop at
// random. Three equal reels open a popup whose claim pays coins or diamonds,
// written straight to the store.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/ConsoleGame.h"
#include "game/minigames/slotmachine/RewardEnum.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

namespace SlotMachine {

class Column;

class GameController : public engine::Component {
 public:
  static constexpr double seconds = 0.5;  // before the popup

  std::vector<MultiDimensionalArray> SlotTypes;  // in reel order
  bool showRewardListTable = false;
  engine::Ref<engine::SceneObject> rewardTablePanel;
  std::vector<RewarTable> RewardListTable;
  int pullCost = 0;                       // money per pull [>= 0]
  int chanceRatio = 0;                    // percent of pulls that are steered onto a win [0..100]
  std::vector<engine::Ref<Column>> rows;  // the three reels
  engine::Ref<engine::SceneObject> popupPanel;
  engine::Ref<engine::SceneObject> noWinPanel;    // says a pull won nothing; may be absent
  static constexpr double NO_WIN_SECONDS = 1.5;   // game time the no-win line stays
  std::string rewardIconGold, rewardIconDiamond;  // sprite names
  engine::Ref<engine::Text> priceText, currentCoinsText, currentDiamondsText, rewardTextPopup;
  engine::Ref<engine::Image> rewardImagePopup;
  engine::Ref<engine::Button> pullButton, pullHandle;
  engine::Ref<engine::ParticleSystem> confetiEffect;
  std::string rewardTextureGold, rewardTextureDiamond;  // sprite names of the confetti
  std::string coinString = "Money";
  std::string diamondString = "totalDiamond";
  int currentCoin = 0, previousCoin = 0, currentDiamond = 0, previousDiamond = 0;
  int nextSlotIndex = 0;
  int rewardMultiplier = 1;
  bool rewardSelected = false;
  bool nextSlotSelected = false;
  bool gameStarted = false;

  static void Describe(engine::ClassBuilder<GameController>& c);

  static GameController* ins() { return _ins.Get(); }
  int NextSlotIndex() const { return nextSlotIndex; }
  bool NextSlotSelected() const { return nextSlotSelected; }

  void Awake() override;
  void Update() override;

  void CheckResults();
  void ClaimReward();
  void CallRewardedAd();
  void DoubleReward();
  void CloseGame();
  bool CheckGivingReward();
  void SelectReward();
  void SpinSlots();
  void GiveReward();
  void ActivatePullButtons();
  void RewardTableSettings();
  engine::Routine RewardPopup(int index);
  void SavePlayerProgress(std::string key, int value);
  void GetPlayerProgress();

 private:
  std::vector<minigames::Balance> Balances();
  bool AllReelsStopped() const;
  bool ReelsMatch() const;
  void SetPullButtons(bool interactable);
  void OfferPullAgain();
  void ShowNoWin(bool shown);
  engine::Routine HideNoWinLater();
  const MultiDimensionalArray* Symbol(int index) const;

  bool _waitingForMoney = false;  // the pull was refused for want of money
  engine::RoutineId _hidingNoWin = 0;

  static inline engine::Ref<GameController> _ins;
};

}  // namespace SlotMachine
