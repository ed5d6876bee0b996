// RewardHintManager: the hint offer. During the tasks that have one, a button
// offers a rewarded video; once it has paid, the screen-edge arrow and the marker
// point at the item the current task needs, until an item of that name is picked up.
// On the desktop, where the pointer is locked in play, H presses the button.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "game/core/SceneSingleton.h"

class InventoryObject;
class Inventory;
class OffScreenIndicator;
class MarkerUIFollow;
class TaskManager;
class TaskItem;

class RewardHintManager : public SceneSingleton<RewardHintManager> {
 public:
  // Wired to its scene's tasks, items and HUD: the next scene brings its own.
  static constexpr bool KEPT_ACROSS_LOADS = false;
  static constexpr engine::Key HINT_KEY = engine::Key::H;  // the Hint action's default key

  std::vector<engine::Ref<InventoryObject>> _inventoryObjects;
  engine::Ref<engine::SceneObject> _rewardButtonUI;
  std::vector<int> _tasksWithRewards;
  engine::Ref<Inventory> playerInventory;
  engine::Ref<OffScreenIndicator> arrowIndicator;
  engine::Ref<MarkerUIFollow> markerUIFollow;
  engine::Ref<TaskManager> _taskManager;
  engine::Ref<InventoryObject> nextQuestItem;

  void AdsRewardShow();
  void ShowMarker();
  void ResetHint(InventoryObject* questItem);
  void ShowRewardButtonUI(const TaskItem& taskItem);
  void ShowRewardButtonUI();
  void UpdateElements(engine::SceneObject* target, bool state);

  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<RewardHintManager>& c);

 private:
  InventoryObject* FindQuestItem(const TaskManager& tasks) const;
  void ShowButtonFor(int taskId);
  void ShowCaption();
};
