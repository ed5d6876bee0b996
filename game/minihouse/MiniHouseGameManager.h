// MiniHouseGameManager: the mini house's chain of three tasks with Rilo - tidy the
// clothes into the bin, buy the soup products, cook the soup - with her lines in
// between, and the fall into her room at the end. It keeps nothing of its own:
// where the player stands in the chain is read from the task manager at each start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/speech/SpeechInfo.h"

class CookingGameManager;
class SpeechManager;
class TaskManager;
class UIShaker;

class MiniHouseGameManager : public engine::Component {
 public:
  static constexpr int MINI_HOUSE_CLOTHES_COUNT = 5;
  static constexpr int MINI_HOUSE_PRODUCTS_PRICE = 100;
  static constexpr double NEXT_STEP_DELAY = 0.5;  // seconds from the last line to the next step
  static constexpr int RILO_ROOM_SCENE = 4;

  // The last one created; the bin's snap reaches the house through it.
  static inline engine::Ref<MiniHouseGameManager> Instance;

  engine::Ref<SpeechManager> _speechManager;
  std::vector<SpeechInfo> startRiloSpeech;              // the first visit, before the first task
  std::vector<SpeechInfo> clothesHelpPassedSpeechInfo;  // after the fifth piece of clothing
  std::vector<SpeechInfo> buyProductsPassedSpeechInfo;  // after the purchase
  std::vector<SpeechInfo> cookingPassedSpeechInfo;      // after the soup
  engine::Ref<engine::SceneObject> riloObject;
  engine::Ref<engine::SceneObject> riloProductsPosition;  // where Rilo waits once the products are in
  std::vector<engine::Ref<engine::SceneObject>> clothes;
  engine::Ref<engine::SceneObject> shopPanel;
  engine::Ref<engine::SceneObject> foodBasket;
  engine::Ref<UIShaker> uiShopButton;
  engine::Ref<CookingGameManager> cookingGameManager;
  engine::Ref<engine::ParticleSystem> trashBinRemoveParticle;
  int removedItemCount = 0;  // this visit's

  static void Describe(engine::ClassBuilder<MiniHouseGameManager>& c);

  void Awake() override;
  void Start() override;

  // Rilo's lines one after another, then, half a second later, the step named by
  // `afterFinishEvent` (one of this controller's operations; empty for none).
  engine::Routine StartShowSpeeches(std::vector<SpeechInfo> speeches, float delay, std::string afterFinishEvent);
  void RemoveTrashItem(engine::SceneObject* item);
  void BuySoupProducts();
  void AssignFirstTask();
  void AssignSecondTask();
  void AssignThirdTask();
  void FinishCookingGame();
  void FallInGame();

 private:
  TaskManager* Tasks(const char* step) const;
  void CallStep(const std::string& step);
  void MoveRiloToTheProducts();
  void ResumeTheChain(TaskManager& tasks);
  void ResumeBetweenSteps(TaskManager& tasks);
};
