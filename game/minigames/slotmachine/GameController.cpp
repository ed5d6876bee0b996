#include "game/minigames/slotmachine/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/ads/NoMoneyAdsUI.h"
#include "game/minigames/ConsoleSounds.h"
#include "game/minigames/slotmachine/Column.h"

namespace SlotMachine {

void GameController::Describe(engine::ClassBuilder<GameController>& c) {
  using G = GameController;
  c.Field("SlotTypes", &G::SlotTypes)
      .Field("showRewardListTable", &G::showRewardListTable)
      .Field("rewardTablePanel", &G::rewardTablePanel)
      .Field("RewardListTable", &G::RewardListTable)
      .Field("pullCost", &G::pullCost)
      .Field("chanceRatio", &G::chanceRatio)
      .Field("rows", &G::rows)
      .Field("popupPanel", &G::popupPanel)
      .Field("rewardIconGold", &G::rewardIconGold)
      .Field("rewardIconDiamond", &G::rewardIconDiamond)
      .Field("priceText", &G::priceText)
      .Field("currentCoinsText", &G::currentCoinsText)
      .Field("currentDiamondsText", &G::currentDiamondsText)
      .Field("rewardTextPopup", &G::rewardTextPopup)
      .Field("rewardImagePopup", &G::rewardImagePopup)
      .Field("pullButton", &G::pullButton)
      .Field("pullHandle", &G::pullHandle)
      .Field("confetiEffect", &G::confetiEffect)
      .Field("rewardTextureGold", &G::rewardTextureGold)
      .Field("rewardTextureDiamond", &G::rewardTextureDiamond)
      .Field("coinString", &G::coinString)
      .Field("diamondString", &G::diamondString)
      .Field("rewardMultiplier", &G::rewardMultiplier)
      .State("currentCoin", &G::currentCoin)
      .State("currentDiamond", &G::currentDiamond)
      .State("nextSlotIndex", &G::nextSlotIndex)
      .State("rewardSelected", &G::rewardSelected)
      .State("nextSlotSelected", &G::nextSlotSelected)
      .State("gameStarted", &G::gameStarted);
  c.Method("CheckResults", &G::CheckResults)
      .Method("ClaimReward", &G::ClaimReward)
      .Method("CallRewardedAd", &G::CallRewardedAd)
      .Method("DoubleReward", &G::DoubleReward)
      .Method("CloseGame", &G::CloseGame)
      .Method("CheckGivingReward", &G::CheckGivingReward)
      .Method("SavePlayerProgress", &G::SavePlayerProgress);
}

// Rows point at this object's members, so loading and counting work on the live totals.
std::vector<minigames::Balance> GameController::Balances() {
  return {
      {coinString, 100, &currentCoin, &previousCoin, &currentCoinsText},
      {diamondString, 0, &currentDiamond, &previousDiamond, &currentDiamondsText},
  };
}

void GameController::Awake() {
  // A game closed this frame is not the live one any more, though it lasts to the frame's end.
  if (!_ins || _ins->Object().IsDestroying()) _ins = this;
  previousCoin = currentCoin;
  if (currentCoinsText) currentCoinsText->SetText(std::to_string(previousCoin));
  if (priceText) priceText->SetText(std::to_string(pullCost));
  GetPlayerProgress();
  if (showRewardListTable) RewardTableSettings();
}

void GameController::GetPlayerProgress() {
  minigames::LoadBalances(Balances());
  StartRoutine(minigames::CountUp(Balances(), true));
}

void GameController::RewardTableSettings() {
  if (rewardTablePanel) rewardTablePanel->SetActive(true);
  // Line i of the table shows symbol i; the shorter list sets the end, so further table lines keep
  // their scene look.
  for (std::size_t i = 0; i < SlotTypes.size() && i < RewardListTable.size(); ++i) {
    const MultiDimensionalArray& symbol = SlotTypes[i];
    RewarTable& row = RewardListTable[i];
    for (std::size_t image = 0; image < 3 && image < row.rewardImages.size(); ++image)
      if (row.rewardImages[image]) row.rewardImages[image]->sprite = symbol.slotIcon;
    if (row.rewardText) row.rewardText->SetText("=" + std::to_string(symbol.rewardValue));
    if (row.rewardCurrencyIcon)
      row.rewardCurrencyIcon->sprite =
          symbol.rewardCategory == RewardEnum::Diamond ? rewardIconDiamond : rewardIconGold;
  }
}

void GameController::SetPullButtons(bool interactable) {
  if (pullHandle) pullHandle->SetInteractable(interactable);
  if (pullButton) pullButton->SetInteractable(interactable);
}

void GameController::CheckResults() {
  SetPullButtons(false);
  rewardSelected = false;
  // The draw runs from 0 to 99, so a chanceRatio of 30 steers about 30 pulls in 100, 0 none and
  // 100 all.
  if (engine::Random::Range(0, 100) < chanceRatio) {
    engine::Log::Info("Give certanly a reward and select reward type acording to percentage from reward list.");
    nextSlotSelected = true;
    SelectReward();
  } else {
    engine::Log::Info("Here there is a still a change to give reward but it is not certain.");
    // Unsteered reels each draw their own step count and can still match by chance.
    nextSlotSelected = false;
    SpinSlots();
  }
}

// A separate draw that neither spins nor stores anything; CheckResults makes its own.
bool GameController::CheckGivingReward() { return engine::Random::Range(0, 100) < chanceRatio; }

void GameController::SelectReward() {
  const int draw = engine::Random::Range(0, 100);
  for (std::size_t i = 0; i < SlotTypes.size(); ++i) {
    // The first entry that reaches the draw wins, so the chances act as rising thresholds, not as
    // shares: with 10, 40 and 100 a draw of 25 picks index 1. An entry no higher than one before
    // it is never picked.
    if (SlotTypes[i].rewardChance >= draw) {
      nextSlotIndex = static_cast<int>(i);
      rewardSelected = true;
      break;
    }
  }
  SpinSlots();
}

bool GameController::AllReelsStopped() const {
  // Unset reels are passed over, and with no reels the answer is true.
  for (const engine::Ref<Column>& reel : rows)
    if (reel && !reel->ColumnStopped()) return false;
  return true;
}

void GameController::SpinSlots() {
  if (currentCoin - pullCost < 0) {
    NoMoneyAdsUI::Instance().ShowPanel();
    engine::Log::Warning("Player does not have enough gold. Here you should open the shop for in app purchase.");
    return;
  }
  if (!AllReelsStopped()) return;
  currentCoin -= pullCost;
  StartRoutine(minigames::CountUp(Balances(), true));
  gameStarted = true;
  for (const engine::Ref<Column>& reel : rows)
    if (reel) reel->StartRotating();
  if (ConsoleSounds* sounds = ConsoleSounds::Of(*this)) sounds->StartSpin();
}

// Stricter than AllReelsStopped: an unset reel, or none, means no match. That is also why Update
// can use rows.front() after a match.
bool GameController::ReelsMatch() const {
  if (rows.empty() || !rows.front()) return false;
  for (const engine::Ref<Column>& reel : rows)
    if (!reel || reel->currentSlot != rows.front()->currentSlot) return false;
  return true;
}

void GameController::Update() {
  if (!gameStarted || !AllReelsStopped()) return;
  gameStarted = false;
  ConsoleSounds* sounds = ConsoleSounds::Of(*this);
  if (sounds) sounds->StopSpin();
  if (!ReelsMatch()) {
    if (sounds) sounds->Result(0);
    ActivatePullButtons();
    return;
  }
  // The reels show the symbol they stopped on, steered or not: that is the one paid.
  nextSlotIndex = rows.front()->currentSlot;
  if (sounds) sounds->Result(1);
  StartRoutine(RewardPopup(nextSlotIndex));
}

// Null for an index outside SlotTypes, as when a reel stops at position 6 with only five symbols.
// The pointer leads into the vector, so it must not be kept across changes to the list.
const MultiDimensionalArray* GameController::Symbol(int index) const {
  if (index < 0 || index >= static_cast<int>(SlotTypes.size())) return nullptr;
  return &SlotTypes[static_cast<std::size_t>(index)];
}

engine::Routine GameController::RewardPopup(int index) {
  co_await engine::WaitForSeconds{seconds};
  // Looked up after the wait, so no pointer into SlotTypes is held across it. Without a symbol the
  // popup shows 0 and keeps its former picture.
  const MultiDimensionalArray* symbol = Symbol(index);
  if (rewardImagePopup && symbol)
    rewardImagePopup->sprite = symbol->rewardCategory == RewardEnum::Diamond ? rewardIconDiamond : rewardIconGold;
  if (rewardTextPopup) rewardTextPopup->SetText(std::to_string(symbol ? symbol->rewardValue : 0));
  if (popupPanel) popupPanel->SetActive(true);
}

void GameController::ClaimReward() {
  const MultiDimensionalArray* symbol = Symbol(nextSlotIndex);
  if (confetiEffect) {
    const bool diamond = symbol && symbol->rewardCategory == RewardEnum::Diamond;
    confetiEffect->texture = minigames::TextureOf(diamond ? rewardTextureDiamond : rewardTextureGold);
    confetiEffect->Play();
  }
  if (popupPanel) popupPanel->SetActive(false);
  GiveReward();
}

void GameController::GiveReward() {
  const MultiDimensionalArray* symbol = Symbol(nextSlotIndex);
  const RewardEnum category = symbol ? symbol->rewardCategory : RewardEnum::None;
  // A missing symbol has become None above, so symbol is not null in here.
  if (category == RewardEnum::Coin || category == RewardEnum::Diamond) {
    (category == RewardEnum::Coin ? currentCoin : currentDiamond) += symbol->rewardValue * rewardMultiplier;
    engine::Log::Info("Slot machine: symbol ", nextSlotIndex + 1, " pays ", symbol->rewardValue * rewardMultiplier, " ",
                      EnumNames(category)[static_cast<std::size_t>(category)]);
  } else {
    engine::Log::Warning("Reward can not be given unless Reward Categorgy selected for this slot... Here slot index: ",
                         nextSlotIndex);
  }
  // The factor counts for one payment: a value of 50 pays 100 after DoubleReward and 50 again next
  // time.
  rewardMultiplier = 1;
  StartRoutine(minigames::CountUp(Balances(), true));
  // Reached when nothing was paid too, so the machine can be played again.
  ActivatePullButtons();
}

void GameController::ActivatePullButtons() { SetPullButtons(true); }

void GameController::CallRewardedAd() {
  engine::Log::Warning(
      "Here you should call your show rewarded ad function and when rewarded ad completed call DoubleReward() "
      "function as result.");
}

void GameController::DoubleReward() {
  // ClaimReward pays with this factor, so it must be set first.
  rewardMultiplier = 2;
  engine::Log::Info("Rewards multiplier setted as ", rewardMultiplier);
  ClaimReward();
}

void GameController::CloseGame() { minigames::CloseConsoleGame(*this); }

void GameController::SavePlayerProgress(std::string key, int value) {
  // Changes only the store; currentCoin and currentDiamond stay as they are.
  engine::SettingsStore::Main().SetInt(key, value);
  engine::SettingsStore::Main().Save();
}

}  // namespace SlotMachine
