#include "game/minigames/knifehit/GameController.h"

#include "engine/anim/Animator.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/NoEnergyAdsUI.h"
#include "game/minigames/ConsoleSounds.h"
#include "game/minigames/knifehit/Knife.h"
#include "game/minigames/knifehit/Piece.h"

namespace KnifeHit {

void GameController::Describe(engine::ClassBuilder<GameController>& c) {
  using G = GameController;
  DescribeWallet(c);
  c.Field("Rewards", &G::Rewards)
      .Field("useCustomBackgrounds", &G::useCustomBackgrounds)
      .Field("CustomBackgrounds", &G::CustomBackgrounds)
      .Field("rewardCategoryIcons", &G::rewardCategoryIcons)
      .Field("pieceTemplate", &G::pieceTemplate)
      .Field("knifeTemplate", &G::knifeTemplate)
      .Field("knifeContainer", &G::knifeContainer)
      .Field("wheelParent", &G::wheelParent)
      .Field("playCost", &G::playCost)
      .Field("popupPanel", &G::popupPanel)
      .Field("hitButton", &G::hitButton)
      .Field("rewardImagePopup", &G::rewardImagePopup)
      .Field("rewardTextPopup", &G::rewardTextPopup)
      .Field("turnCostText", &G::turnCostText)
      .Field("totalLifeText", &G::totalLifeText)
      .Field("confetiEffect", &G::confetiEffect)
      .Field("confetiCurrency", &G::confetiCurrency)
      .Field("WheelTable", &G::WheelTable)
      .Field("rewardMultiplier", &G::rewardMultiplier)
      .Field("lifeString", &G::lifeString)
      .State("animationHit", &G::animationHit)
      .State("knife", &G::knife)
      .State("turnWheel", &G::turnWheel)
      .State("turningSpeed", &G::turningSpeed)
      .State("totalLife", &G::totalLife)
      .State("rewardIndex", &G::rewardIndex);
  c.Method("HitReward", &G::HitReward)
      .Method("ClaimReward", &G::ClaimReward)
      .Method("CallRewardedAd", &G::CallRewardedAd)
      .Method("DoubleReward", &G::DoubleReward)
      .Method("CloseGame", &G::CloseGame)
      .Method("ResetGame", &G::ResetGame)
      .Method("SavePlayerProgress", &G::SavePlayerProgress);
}

std::vector<minigames::Balance> GameController::Balances() {
  std::vector<minigames::Balance> balances = WalletBalances();
  balances.insert(balances.begin() + 2, {lifeString, 0, &totalLife, &previousLife, &totalLifeText});
  return balances;
}

// Gives the total to change in place. None, or a number outside the enumeration, gives null, which
// ClaimReward takes as nothing to pay.
int* GameController::BalanceOf(RewardEnum category) {
  switch (category) {
    case RewardEnum::Gold:
      return &totalGold;
    case RewardEnum::Energy:
      return &totalEnergy;
    case RewardEnum::Life:
      return &totalLife;
    case RewardEnum::Gem1:
      return &totalGem1;
    case RewardEnum::Gem2:
      return &totalGem2;
    case RewardEnum::Gem3:
      return &totalGem3;
    case RewardEnum::Gem4:
      return &totalGem4;
    case RewardEnum::Money:
      return &totalMoney;
    case RewardEnum::None:
      break;
  }
  return nullptr;
}

void GameController::Awake() {
  // A game closed this frame is not the live one any more, though it lasts to the frame's end.
  if (!_ins || _ins->Object().IsDestroying()) _ins = this;
  previousGold = totalGold;
  if (totalGoldText) totalGoldText->SetText(std::to_string(previousGold));
  if (turnCostText) turnCostText->SetText(std::to_string(playCost));
  animationHit = WheelTable ? WheelTable->GetComponent<engine::Animator>() : nullptr;
  GetPlayerProgress();
  minigames::FollowTheEconomy(
      *this, [this] { return Balances(); }, [this] { OfferThrowAgain(); });
  CreateWheel();
}

// A throw refused for want of energy is offered again once an offer has paid enough.
void GameController::OfferThrowAgain() {
  if (!_waitingForEnergy || totalEnergy < playCost) return;
  _waitingForEnergy = false;
  if (hitButton) hitButton->SetInteractable(true);
}

void GameController::GetPlayerProgress() {
  minigames::LoadBalances(Balances());
  StartRoutine(minigames::CountUp(Balances(), false));
}

void GameController::CreateWheel() {
  if (!wheelParent) {
    engine::Log::Error("KnifeHit.GameController on '", Name(), "': wheelParent is not set; the wheel is not built");
    return;
  }
  for (std::size_t i = 0; i < Rewards.size(); ++i) {
    engine::SceneObject* piece = GetWorld().Instantiate(pieceTemplate, wheelParent.Get());
    if (!piece) break;  // the library has said which template is missing
    piece->SetName("Piece " + std::to_string(i + 1));
    engine::Transform& t = piece->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    // All pieces share the hub, so the turn alone sets them apart: entry 3 stands at 135 degrees.
    // Eight entries close the circle, and a ninth would lie on the first at 360. Multiplying from
    // the left applies the turn after the piece's own template rotation.
    t.SetRotation(engine::Quaternion::AngleAxis(SEGMENT_ANGLE * static_cast<float>(i), {0, 0, 1}) * t.Rotation());
    // The number handed over must be the entry's place in Rewards, since RewardResults later pays
    // by the piece's index.
    if (auto* segment = piece->GetComponent<Piece>())
      segment->SetValues(static_cast<int>(i));
    else
      engine::Log::Error("KnifeHit.GameController on '", Name(), "': the piece template has no KnifeHit.Piece");
  }
  StartTurning();
  CreateKnife();
}

void GameController::CreateKnife() {
  if (!knifeContainer) {
    engine::Log::Error("KnifeHit.GameController on '", Name(), "': knifeContainer is not set; no knife");
    return;
  }
  knife = GetWorld().Instantiate(knifeTemplate, knifeContainer.Get());
  if (knife) knife->GetTransform().SetLocalPosition({0, 0, 0});
}

void GameController::StartTurning() {
  if (_turning) StopRoutine(_turning);
  if (ConsoleSounds* sounds = ConsoleSounds::Of(*this)) sounds->StartSpin();
  _turning = StartRoutine(TurnWheel());
}

engine::Routine GameController::TurnWheel() {
  turnWheel = true;
  turningSpeed = START_SPEED;
  while (turnWheel) {
    co_await engine::NextFixedStep{};
    if (!turnWheel) break;
    // The speed is read afresh each step, so a change by SlowDownWheel counts from the next one;
    // 330 degrees per second over a step of 0.02 s is 6.6 degrees.
    if (wheelParent) wheelParent->GetTransform().Rotate({0, 0, turningSpeed * engine::Time::FixedDeltaTime()});
  }
}

void GameController::HitReward() {
  if (hitButton) hitButton->SetInteractable(false);
  if (totalEnergy < playCost) {
    _waitingForEnergy = true;
    NoEnergyAdsUI::Instance().ShowPanel();
    engine::Log::Warning("Player does not have enough gold. Here you should open the shop for in app purchase.");
    return;
  }
  ClaimDropCost();
  Knife* thrown = knife ? knife->GetComponent<Knife>() : nullptr;
  if (!thrown) {
    engine::Log::Error("KnifeHit.GameController on '", Name(), "': there is no knife to throw");
    return;
  }
  thrown->StartRoutine(thrown->MoveRoutine());
}

void GameController::ClaimDropCost() {
  previousEnergy = totalEnergy;
  totalEnergy -= playCost;
  if (totalEnergyText) totalEnergyText->SetText(std::to_string(totalEnergy));
}

void GameController::PlayHitAnim() {
  SetHitAnimation(true);
  if (ConsoleSounds* sounds = ConsoleSounds::Of(*this)) sounds->Hit();
}

void GameController::SetHitAnimation(bool hit) {
  if (animationHit) animationHit->SetBool("isKnifeHit", hit);
}

engine::Routine GameController::SlowDownWheel() {
  while (turningSpeed > 0) {
    turningSpeed -= SLOW_DOWN_STEP;
    co_await engine::WaitForSeconds{SLOW_DOWN_PAUSE};
  }
  engine::Log::Info("Stopped...");
  turnWheel = false;
  if (ConsoleSounds* sounds = ConsoleSounds::Of(*this)) sounds->StopSpin();
  SetHitAnimation(false);
  RewardResults();
}

void GameController::RewardResults() {
  // Knife::OnTriggerEnter2D has hung the knife under the segment, so its parent tells which entry
  // won, with no angle to compute.
  const engine::Transform* segment = knife ? knife->GetTransform().Parent() : nullptr;
  const Piece* piece = segment ? segment->Object().GetComponent<Piece>() : nullptr;
  if (!piece) {
    engine::Log::Error("KnifeHit.GameController on '", Name(), "': the knife is in no segment; nothing to pay");
    return;
  }
  rewardIndex = piece->index;
  StartRoutine(ShowPopup());
}

engine::Routine GameController::ShowPopup() {
  co_await engine::WaitForSeconds{POPUP_DELAY};
  if (rewardIndex < 0 || rewardIndex >= static_cast<int>(Rewards.size())) co_return;
  const MultiDimensionalArray& entry = Rewards[static_cast<std::size_t>(rewardIndex)];
  if (ConsoleSounds* sounds = ConsoleSounds::Of(*this)) sounds->Result(entry.rewardAmount);
  if (rewardImagePopup) rewardImagePopup->sprite = entry.rewardIcon;
  if (rewardTextPopup) rewardTextPopup->SetText(std::to_string(entry.rewardAmount));
  if (popupPanel) popupPanel->SetActive(true);
}

void GameController::ClaimReward() {
  if (rewardIndex < 0 || rewardIndex >= static_cast<int>(Rewards.size())) {
    engine::Log::Error("KnifeHit.GameController on '", Name(), "': no segment ", rewardIndex, " to claim");
    return;
  }
  const MultiDimensionalArray& entry = Rewards[static_cast<std::size_t>(rewardIndex)];
  if (confetiEffect) {
    confetiEffect->texture = minigames::TextureOf(entry.confetiIcon);
    confetiEffect->Play();
  }
  if (popupPanel) popupPanel->SetActive(false);
  if (int* balance = BalanceOf(entry.rewardCategory)) {
    // A stored balance may already stand at the top of int's range.
    *balance = engine::checked::SaturatingAdd(
        *balance, engine::checked::SaturatingMultiply(entry.rewardAmount, rewardMultiplier));
    engine::Log::Info("Knife hit: segment ", rewardIndex + 1, " pays ", entry.rewardAmount * rewardMultiplier, " ",
                      EnumNames(entry.rewardCategory)[static_cast<std::size_t>(entry.rewardCategory)]);
  } else
    engine::Log::Info("There is no reward for this angle, please check angles");
  rewardMultiplier = 1;
  if (hitButton) hitButton->SetInteractable(true);
  StartRoutine(minigames::CountUp(Balances(), false));
  ResetGame();
}

void GameController::CallRewardedAd() {
  engine::Log::Warning(
      "Here you should call your show rewarded ad function and when rewarded ad completed call DoubleReward() "
      "function as result.");
}

void GameController::DoubleReward() {
  // Set before the claim, which reads the factor and then puts it back to 1.
  rewardMultiplier = 2;
  engine::Log::Info("Rewards multiplier setted as ", rewardMultiplier);
  ClaimReward();
}

void GameController::CloseGame() { minigames::CloseConsoleGame(*this); }

// Prepares the next throw on the same wheel: the segments stay as built, at the angle they stopped
// at, and only the knife is replaced.
void GameController::ResetGame() {
  if (popupPanel) popupPanel->SetActive(false);
  if (knife) GetWorld().Destroy(knife.Get());
  // A destroyed object lasts to the frame's end. Clearing the reference keeps it from being thrown
  // if CreateKnife returns early.
  knife = nullptr;
  StartTurning();
  CreateKnife();
}

// Writes the store only; the totals in memory keep their values.
void GameController::SavePlayerProgress(std::string key, int value) {
  engine::SettingsStore::Main().SetInt(key, value);
  engine::SettingsStore::Main().Save();
}

}  // namespace KnifeHit
