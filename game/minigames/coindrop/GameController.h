// The coin drop on the room's console: a coin slides to and fro along the top of a
// flat screen; a drop costs energy and lets it fall under 2-D physics into one of
// five slots, whose reward is claimed into the balances, written straight to the store.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/minigames/ConsoleGame.h"
#include "game/minigames/ConsoleWallet.h"
#include "game/minigames/coindrop/RewardEnum.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace CoinDrop {

class GameController : public minigames::ConsoleWallet {
 public:
  static constexpr float COIN_STEP = 10;  // local units per move of the coin
  static constexpr int SLOT_COUNT = 5;

  std::vector<MultiDimensionalArray> RewardSlots;  // in slot order
  std::vector<engine::Ref<engine::SceneObject>> rewardSpawnPosition;
  engine::TemplateRef coinObjectTemplate;
  int minXLimit = -100, maxXLimit = 100;  // the coin's travel along local x
  int dropCost = 0;                       // energy per drop [>= 0]
  engine::Ref<engine::SceneObject> popupPanel;
  engine::Ref<engine::SceneObject> coinContainer;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Button> dropButton;
  engine::Ref<engine::Text> rewardAmount;
  engine::Ref<engine::Text> dropCostText;
  engine::Ref<engine::ParticleSystem> confetiEffect;
  int collectedRewardIndex = 0;
  int rewardMultiplier = 1;
  float coinSpeedTime = 0.05f;  // seconds between two coin steps [> 0]
  float waitTime = 0.1f;        // seconds between creating two slot displays
  bool isDrop = false;
  std::string moveDirection = "Left";  // "Left" moves towards +x: the names are the reverse of the motion
  engine::Vector3 coinStartPosition{0, 780, 0};
  engine::Ref<engine::SceneObject> coinObject;

  static void Describe(engine::ClassBuilder<GameController>& c);

  static GameController* ins() { return _ins.Get(); }
  int CollectedRewardIndex() const { return collectedRewardIndex; }

  void Awake() override;
  void Start() override;

  void DropCoin();
  void ClaimReward();
  void CallRewardedAd();
  void DoubleReward();
  void CloseGame();
  void RewardResults();
  engine::Routine SpawnRewards();
  engine::Routine MoveCoin();
  void ClaimDropCost();
  void ResetGame();
  void SavePlayerProgress(std::string key, int value);
  void GetPlayerProgress();
  // One step of the coin's travel, as MoveCoin takes it.
  void StepCoin();

 private:
  void CreateCoin();
  void StartMoving();
  void SetRewardFly(int index, bool flying);
  // Read in the order Gold, Energy, Money, Gem1 ... Gem4; stored Gold, Energy, Gem1 ... Gem4, Money.
  std::vector<minigames::Balance> ReadOrder();
  std::vector<minigames::Balance> StoreOrder();
  int* BalanceOf(RewardEnum type);

  engine::RoutineId _moving = 0;

  static inline engine::Ref<GameController> _ins;
};

}  // namespace CoinDrop
