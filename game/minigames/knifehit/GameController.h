// The knife-hit wheel on the room's console: a wheel of reward segments turns, each
// throw costs energy and sends a knife up into it, the wheel slows and stops, and the
// segment the knife sticks in pays into the balances, written straight to the store.
// Relies on 2-D triggers between the knife and the segments, and on the room's
// GameManager to create and destroy it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "game/minigames/ConsoleGame.h"
#include "game/minigames/ConsoleWallet.h"
#include "game/minigames/knifehit/RewardEnum.h"

namespace engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace KnifeHit {

class GameController : public minigames::ConsoleWallet {
 public:
  static constexpr float START_SPEED = 330;       // degrees per second
  static constexpr float SLOW_DOWN_STEP = 40;     // degrees per second taken off each pause
  static constexpr double SLOW_DOWN_PAUSE = 0.3;  // seconds
  static constexpr double POPUP_DELAY = 0.1;      // seconds after the stop
  static constexpr float SEGMENT_ANGLE = 45;      // degrees between entries

  std::vector<MultiDimensionalArray> Rewards;
  bool useCustomBackgrounds = false;
  std::vector<std::string> CustomBackgrounds;
  std::vector<CategoryIcons> rewardCategoryIcons;
  engine::TemplateRef pieceTemplate;
  engine::TemplateRef knifeTemplate;
  engine::Ref<engine::SceneObject> knifeContainer;
  engine::Ref<engine::SceneObject> wheelParent;
  int playCost = 0;  // energy per throw [>= 0]
  engine::Ref<engine::SceneObject> popupPanel;
  engine::Ref<engine::Button> hitButton;
  engine::Ref<engine::Image> rewardImagePopup;
  engine::Ref<engine::Text> rewardTextPopup;
  engine::Ref<engine::Text> turnCostText;
  engine::Ref<engine::Text> totalLifeText;  // the wheel's eighth balance, beside the wallet's
  engine::Ref<engine::ParticleSystem> confetiEffect;
  std::string confetiCurrency;  // set in the scene; nothing reads it
  engine::Ref<engine::SceneObject> WheelTable;
  engine::Ref<engine::Animator> animationHit;
  engine::Ref<engine::SceneObject> knife;
  bool turnWheel = false;
  float turningSpeed = 0;
  int totalLife = 0, previousLife = 0;
  int rewardIndex = 0;
  int rewardMultiplier = 1;
  std::string lifeString = "totalLife";

  static void Describe(engine::ClassBuilder<GameController>& c);

  static GameController* ins() { return _ins.Get(); }

  void Awake() override;

  void HitReward();
  void ClaimReward();
  void CallRewardedAd();
  void DoubleReward();
  void CloseGame();
  void PlayHitAnim();
  engine::Routine SlowDownWheel();
  void RewardResults();
  void ResetGame();
  void SavePlayerProgress(std::string key, int value);
  void CreateWheel();
  void CreateKnife();
  void GetPlayerProgress();

 private:
  void StartTurning();
  void OfferThrowAgain();
  engine::Routine TurnWheel();
  engine::Routine ShowPopup();
  void ClaimDropCost();
  // Gold, Energy, Life, Money, Gem1 ... Gem4: the order the store is read in.
  std::vector<minigames::Balance> Balances();
  int* BalanceOf(RewardEnum category);
  void SetHitAnimation(bool hit);

  engine::RoutineId _turning = 0;
  bool _waitingForEnergy = false;  // the throw was refused for want of energy

  static inline engine::Ref<GameController> _ins;
};

}  // namespace KnifeHit
