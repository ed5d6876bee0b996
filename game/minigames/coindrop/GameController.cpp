#include "game/minigames/coindrop/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/NoEnergyAdsUI.h"
#include "game/minigames/ConsoleSounds.h"
#include "game/minigames/coindrop/Reward.h"

namespace CoinDrop {

void GameController::Describe(engine::ClassBuilder<GameController>& c) {
  using G = GameController;
  DescribeWallet(c);
  c.Field("RewardSlots", &G::RewardSlots)
      .Field("rewardSpawnPosition", &G::rewardSpawnPosition)
      .Field("coinObjectTemplate", &G::coinObjectTemplate)
      .Field("minXLimit", &G::minXLimit)
      .Field("maxXLimit", &G::maxXLimit)
      .Field("dropCost", &G::dropCost)
      .Field("popupPanel", &G::popupPanel)
      .Field("coinContainer", &G::coinContainer)
      .Field("rewardIcon", &G::rewardIcon)
      .Field("dropButton", &G::dropButton)
      .Field("rewardAmount", &G::rewardAmount)
      .Field("dropCostText", &G::dropCostText)
      .Field("confetiEffect", &G::confetiEffect)
      .Field("rewardMultiplier", &G::rewardMultiplier)
      .Field("coinSpeedTime", &G::coinSpeedTime)
      .Field("waitTime", &G::waitTime)
      .Field("moveDirection", &G::moveDirection)
      .Field("coinStartPosition", &G::coinStartPosition)
      .State("collectedRewardIndex", &G::collectedRewardIndex)
      .State("isDrop", &G::isDrop)
      .State("coinObject", &G::coinObject);
  c.Method("DropCoin", &G::DropCoin)
      .Method("ClaimReward", &G::ClaimReward)
      .Method("CallRewardedAd", &G::CallRewardedAd)
      .Method("DoubleReward", &G::DoubleReward)
      .Method("CloseGame", &G::CloseGame)
      .Method("ResetGame", &G::ResetGame)
      .Method("SavePlayerProgress", &G::SavePlayerProgress);
}

std::vector<minigames::Balance> GameController::ReadOrder() { return WalletBalances(); }

std::vector<minigames::Balance> GameController::StoreOrder() {
  std::vector<minigames::Balance> balances = ReadOrder();
  // Money is row 2 of ReadOrder; the rotation moves the four gems to rows 2 to 5 and money to row
  // 6. Adding or moving rows there means checking these offsets.
  std::rotate(balances.begin() + 2, balances.begin() + 3, balances.end());  // money goes last
  return balances;
}

// Points into this controller, so a change through the pointer changes the total itself. Null
// means that there is nothing to pay into.
int* GameController::BalanceOf(RewardEnum type) {
  switch (type) {
    case RewardEnum::Gold:
      return &totalGold;
    case RewardEnum::Energy:
      return &totalEnergy;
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
  if (dropCostText) dropCostText->SetText(std::to_string(dropCost));
  CreateCoin();
  GetPlayerProgress();
  minigames::FollowTheEconomy(
      *this, [this] { return StoreOrder(); }, nullptr);
}

void GameController::Start() { StartRoutine(SpawnRewards()); }

void GameController::GetPlayerProgress() {
  minigames::LoadBalances(ReadOrder());
  // Loading comes first, as the count-up runs towards the totals just read. With false, balances
  // that have not changed are shown as well.
  StartRoutine(minigames::CountUp(StoreOrder(), false));
}

void GameController::CreateCoin() {
  if (!coinContainer) {
    engine::Log::Error("CoinDrop.GameController on '", Name(), "': coinContainer is not set; no coin");
    return;
  }
  coinObject = GetWorld().Instantiate(coinObjectTemplate, coinContainer.Get());
  if (!coinObject) return;
  engine::Transform& t = coinObject->GetTransform();
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalPosition(coinStartPosition);
}

// Slots and spawn positions are matched by index. A slot without a position is reported and the
// rest still appear; five slots at the default 0.1 s take about half a second before the button is
// enabled and the coin moves.
engine::Routine GameController::SpawnRewards() {
  for (std::size_t r = 0; r < RewardSlots.size(); ++r) {
    engine::SceneObject* at = r < rewardSpawnPosition.size() ? rewardSpawnPosition[r].Get() : nullptr;
    if (!at) {
      engine::Log::Error("CoinDrop.GameController on '", Name(), "': no rewardSpawnPosition for slot ", r);
    } else if (engine::SceneObject* display = GetWorld().Instantiate(RewardSlots[r].rewardTemplate, at)) {
      display->GetTransform().SetLocalPosition({0, 0, 0});
      if (auto* reward = display->GetComponent<Reward>(); reward && reward->rewardAmountText)
        reward->rewardAmountText->SetText(std::to_string(RewardSlots[r].rewardAmount));
    }
    co_await engine::WaitForSeconds{waitTime};
  }
  if (dropButton) dropButton->SetInteractable(true);
  StartMoving();
}

void GameController::StartMoving() {
  // Stops the earlier routine, so that two of them never step the same coin and double its speed.
  if (_moving) StopRoutine(_moving);
  _moving = StartRoutine(MoveCoin());
}

engine::Routine GameController::MoveCoin() {
  isDrop = false;
  // A drop sets isDrop during the wait; on waking, the loop ends without another step, so the
  // falling coin is not pushed sideways.
  while (!isDrop) {
    StepCoin();
    co_await engine::WaitForSeconds{coinSpeedTime};
  }
}

void GameController::StepCoin() {
  if (!coinObject) return;
  engine::Transform& t = coinObject->GetTransform();
  engine::Vector3 local = t.LocalPosition();
  const int n = static_cast<int>(std::nearbyint(local.x));  // halves go to the even neighbour
  if (moveDirection == "Left") {
    // With the limit at 100, a coin at 90 moves to 100. The next call finds 100 and only turns the
    // direction, so the coin rests for one step at the edge before going back to 90.
    if (n < maxXLimit) {
      local.x += COIN_STEP;
      t.SetLocalPosition(local);
    } else {
      moveDirection = "Right";
    }
  } else if (n > minXLimit) {
    local.x -= COIN_STEP;
    t.SetLocalPosition(local);
  } else {
    moveDirection = "Left";
  }
}

void GameController::DropCoin() {
  // Checked before anything changes: a refused drop leaves the coin sliding and the energy
  // untouched.
  if (totalEnergy < dropCost) {
    NoEnergyAdsUI::Instance().ShowPanel();
    engine::Log::Warning("Player does not have enough gold. Here you should open the shop for in app purchase.");
    return;
  }
  // Disabled until ResetGame, so a second press cannot charge for the same coin.
  if (dropButton) dropButton->SetInteractable(false);
  isDrop = true;
  ClaimDropCost();
  auto* body = coinObject ? coinObject->GetComponent<engine::Rigidbody2D>() : nullptr;
  if (!body) {
    engine::Log::Error("CoinDrop.GameController on '", Name(), "': the coin has no Rigidbody2D to fall with");
    return;
  }
  // From here physics moves the coin instead of StepCoin, until it enters a slot trigger.
  body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void GameController::ClaimDropCost() {
  // Keeps the amount before the charge as the starting point of the next count-up, which is also
  // what stores the reduced energy.
  previousEnergy = totalEnergy;
  totalEnergy -= dropCost;
  if (totalEnergyText) totalEnergyText->SetText(std::to_string(totalEnergy));
}

void GameController::SetRewardFly(int index, bool flying) {
  if (index < 0 || index >= static_cast<int>(rewardSpawnPosition.size())) return;
  engine::SceneObject* at = rewardSpawnPosition[static_cast<std::size_t>(index)].Get();
  // The slot's display was created under its spawn position, so the animator is looked for in the
  // children. Without one the reward is still shown and paid.
  if (auto* animator = at ? at->GetComponentInChildren<engine::Animator>() : nullptr)
    animator->SetBool("isRewardFly", flying);
}

void GameController::RewardResults() {
  const int index = collectedRewardIndex;
  if (index < 0 || index >= static_cast<int>(RewardSlots.size())) {
    engine::Log::Error("CoinDrop.GameController on '", Name(), "': no reward for slot ", index);
    return;
  }
  SetRewardFly(index, true);
  const MultiDimensionalArray& slot = RewardSlots[static_cast<std::size_t>(index)];
  if (ConsoleSounds* sounds = ConsoleSounds::Of(*this)) sounds->Result(slot.rewardAmount);
  if (rewardIcon) rewardIcon->sprite = slot.icon;
  if (rewardAmount) rewardAmount->SetText(std::to_string(slot.rewardAmount));
  if (popupPanel) popupPanel->SetActive(true);
}

void GameController::ClaimReward() {
  const int index = collectedRewardIndex;
  if (index < 0 || index >= static_cast<int>(RewardSlots.size())) {
    engine::Log::Error("CoinDrop.GameController on '", Name(), "': no reward for slot ", index);
    return;
  }
  SetRewardFly(index, false);
  const MultiDimensionalArray& slot = RewardSlots[static_cast<std::size_t>(index)];
  if (confetiEffect) confetiEffect->texture = minigames::TextureOf(slot.confetiIcon);
  if (int* balance = BalanceOf(slot.rewardType)) {
    // A stored balance may already stand at the top of int's range.
    *balance = engine::checked::SaturatingAdd(*balance,
                                              engine::checked::SaturatingMultiply(slot.rewardAmount, rewardMultiplier));
    engine::Log::Info("Coin drop: slot ", index + 1, " pays ", slot.rewardAmount * rewardMultiplier, " ",
                      EnumNames(slot.rewardType)[static_cast<std::size_t>(slot.rewardType)]);
  } else
    engine::Log::Warning(
        "Reward can not be given unless Reward Categorgy selected for this slot... Here reward index: ", index);
  rewardMultiplier = 1;
  if (confetiEffect) confetiEffect->Play();
  StartRoutine(minigames::CountUp(StoreOrder(), false));
  ResetGame();
}

void GameController::CallRewardedAd() {
  engine::Log::Warning(
      "Here you should call your show rewarded ad function and when rewarded ad completed call DoubleReward() "
      "function as result.");
}

void GameController::DoubleReward() {
  // Set before ClaimReward, which both uses and resets it.
  rewardMultiplier = 2;
  engine::Log::Info("Rewards multiplier setted as ", rewardMultiplier);
  ClaimReward();
}

void GameController::CloseGame() { minigames::CloseConsoleGame(*this); }

void GameController::ResetGame() {
  if (popupPanel) popupPanel->SetActive(false);
  isDrop = false;
  // The used coin is replaced rather than moved back: it has already counted its slot and its body
  // is Dynamic, while a fresh one starts from the template.
  if (coinObject) GetWorld().Destroy(coinObject.Get());
  CreateCoin();
  StartMoving();
  if (dropButton) dropButton->SetInteractable(true);
}

// Writes the store directly and leaves the totals in memory alone, so for a balance's key the next
// count-up writes the field's value over it.
void GameController::SavePlayerProgress(std::string key, int value) {
  engine::SettingsStore::Main().SetInt(key, value);
  engine::SettingsStore::Main().Save();
}

}  // namespace CoinDrop
