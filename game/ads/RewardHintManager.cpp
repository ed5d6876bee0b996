#include "game/ads/RewardHintManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/Constants.h"
#include "game/core/GameActions.h"
#include "game/hud/MarkerUIFollow.h"
#include "game/hud/OffScreenIndicator.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/tasks/TaskItem.h"
#include "game/tasks/TaskManager.h"

void RewardHintManager::Start() {
  UpdateElements(nullptr, false);
  ShowCaption();
  engine::InputActions::OnChanged.Subscribe(this, [this] { ShowCaption(); });  // a rebound hint key
  if (!_taskManager) _taskManager = TaskManager::Instance;                     // the scene's own, when none is set
  if (TaskManager* tasks = _taskManager.Get()) {
    tasks->onAssignedTaskFounded.Subscribe(this, [this] { ShowRewardButtonUI(); });
    tasks->onNewTaskAssigned.Subscribe(this, [this](TaskItem& task) { ShowRewardButtonUI(task); });
    // A task manager that started first has already found the task a load restores.
    if (tasks->AssignedTaskId != -1) ShowRewardButtonUI();
  } else if (!_tasksWithRewards.empty()) {
    engine::Log::Error("RewardHintManager on '", Name(), "': no _taskManager; the hint button is never offered");
  }
  if (Inventory* inventory = playerInventory.Get()) {
    inventory->OnItemAdded.Subscribe(this, [this](InventoryObject* item) { ResetHint(item); });
  } else {
    engine::Log::Error("RewardHintManager on '", Name(), "': no playerInventory; a shown hint stays up");
  }
}

void RewardHintManager::Update() {
  const engine::SceneObject* button = _rewardButtonUI.Get();
  if (button && button->ActiveInHierarchy() && engine::InputActions::GetDown(GameActions::HINT)) AdsRewardShow();
}

// The button's caption names the key where there is one.
void RewardHintManager::ShowCaption() {
  engine::SceneObject* button = _rewardButtonUI.Get();
  engine::Text* caption = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
  if (!caption) return;
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  const bool mobile = manager && manager->controllerType == ControllerType::Mobile;
  const char* phrase = mobile ? "offers_hint_button" : "offers_hint_button_key";
  GameActions::PublishKeyLabels();
  if (engine::LocalizedText* localized = caption->GetComponent<engine::LocalizedText>())
    localized->SetPhrase(phrase);
  else
    caption->SetText(engine::Localization::Instance().Text(phrase));
}

void RewardHintManager::AdsRewardShow() {
  if (AdsManager* ads = AdsManager::InstanceFor("RewardHintManager.AdsRewardShow"))
    ads->AdsGetReward(Constants::REWARD_BUTTON_ID_FIND_BATTERY);
}

void RewardHintManager::ShowMarker() {
  const TaskManager* tasks = _taskManager.Get();
  if (!tasks) {
    engine::Log::Error("RewardHintManager on '", Name(), "': no _taskManager; the hint has no task to follow");
  } else {
    // A search that finds nothing leaves nextQuestItem as it was, so an item chosen earlier can
    // still be hinted.
    if (InventoryObject* item = FindQuestItem(*tasks)) nextQuestItem = item;
  }
  if (InventoryObject* item = nextQuestItem.Get()) {
    engine::SceneObject* point = item->PositionForRewardHint();
    // An item without a hint point of its own is marked at its own object.
    UpdateElements(point ? point : &item->Object(), true);
  }
}

namespace {

// A keeper shows what it holds with its colliders off: that one is not to be found again.
bool CanBeTaken(const InventoryObject& item) {
  // One active collider is enough; an item with no colliders counts as not to be taken.
  for (const engine::Collider* collider : item.Object().GetComponents<engine::Collider>())
    if (collider->IsActiveAndEnabled()) return true;
  return false;
}

}  // namespace

// An item of the list made for the task; else, for items a scene creates as it goes
// (the night's batteries spawn at random spots), the live item nearest the player
// that carries the task's objective tag.
InventoryObject* RewardHintManager::FindQuestItem(const TaskManager& tasks) const {
  // The first match in list order wins, whatever its distance and whether or not its colliders are
  // on.
  for (const engine::Ref<InventoryObject>& ref : _inventoryObjects)
    if (InventoryObject* item = ref.Get(); item && item->TaskId() == tasks.AssignedTaskId) return item;
  const TaskItem* task = tasks.GetTaskById(tasks.AssignedTaskId);
  // An empty tag would match items that have no tag themselves, and the hint would point at an
  // unrelated one.
  if (!task || task->ObjectiveTag.empty()) return nullptr;
  const Inventory* player = playerInventory.Get();
  // Without an inventory the distances are measured from a default vector and not from the player.
  const engine::Vector3 from = player ? player->GetTransform().Position() : engine::Vector3{};
  InventoryObject* nearest = nullptr;
  float nearestDistance = 0;
  for (InventoryObject* item : GetWorld().FindAll<InventoryObject>()) {
    if (item->ObjectiveTag() != task->ObjectiveTag || !CanBeTaken(*item)) continue;
    const float distance = (item->GetTransform().Position() - from).Length();
    // The first candidate is taken at any distance; after that only a strictly nearer one replaces
    // it, so a tie keeps the earlier.
    if (!nearest || distance < nearestDistance) {
      nearest = item;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void RewardHintManager::ResetHint(InventoryObject* questItem) {
  const InventoryObject* hinted = nextQuestItem.Get();
  // Names are compared, not objects, so picking up another item of the same name ends the hint as
  // well. nextQuestItem itself stays set.
  if (hinted && questItem && hinted->Name() == questItem->Name()) UpdateElements(nullptr, false);
}

void RewardHintManager::ShowRewardButtonUI(const TaskItem& taskItem) {
  engine::Log::Info("RewardHintManager::ShowRewardButtonUI - ", taskItem.ID);
  ShowButtonFor(taskItem.ID);
}

void RewardHintManager::ShowRewardButtonUI() {
  // Found again after a restart: the assigned task, or none (-1), which has no hint.
  const TaskManager* tasks = _taskManager.Get();
  const TaskItem* task = tasks ? tasks->GetTaskById(tasks->AssignedTaskId) : nullptr;
  if (task) {
    ShowRewardButtonUI(*task);
  } else {
    ShowButtonFor(tasks ? tasks->AssignedTaskId : -1);
  }
}

void RewardHintManager::ShowButtonFor(int taskId) {
  engine::SceneObject* button = _rewardButtonUI.Get();
  if (!button) {
    engine::Log::Error("RewardHintManager on '", Name(), "': no _rewardButtonUI to show or hide");
    return;
  }
  // The same test shows and hides: with tasks 3 and 7 listed, task 7 turns the button on and task
  // 4 turns it off.
  button->SetActive(std::find(_tasksWithRewards.begin(), _tasksWithRewards.end(), taskId) != _tasksWithRewards.end());
}

void RewardHintManager::UpdateElements(engine::SceneObject* target, bool state) {
  // Makes the two arguments agree: either there is a target and the hint is on, or there is none
  // and it is off. A call with only one of them counts as off.
  if (!state || !target) {
    target = nullptr;
    state = false;
  }
  OffScreenIndicator* arrow = arrowIndicator.Get();
  MarkerUIFollow* marker = markerUIFollow.Get();
  if (arrow) {
    // The target is set before the object is switched on, so it does not come up aimed at the
    // previous item. Arrow and marker are handled apart, so one still works if the other is
    // missing.
    arrow->target = target;
    arrow->ActivateArrowUI(state);
    arrow->Object().SetActive(state);
  } else {
    engine::Log::Error("RewardHintManager on '", Name(), "': no arrowIndicator for the hint");
  }
  if (marker) {
    marker->target = target;
    marker->Object().SetActive(state);
  } else {
    engine::Log::Error("RewardHintManager on '", Name(), "': no markerUIFollow for the hint");
  }
}

void RewardHintManager::Describe(engine::ClassBuilder<RewardHintManager>& c) {
  c.Field("_inventoryObjects", &RewardHintManager::_inventoryObjects)
      .Field("_rewardButtonUI", &RewardHintManager::_rewardButtonUI)
      .Field("_tasksWithRewards", &RewardHintManager::_tasksWithRewards)
      .Field("playerInventory", &RewardHintManager::playerInventory)
      .Field("arrowIndicator", &RewardHintManager::arrowIndicator)
      .Field("markerUIFollow", &RewardHintManager::markerUIFollow)
      .Field("_taskManager", &RewardHintManager::_taskManager)
      .State("nextQuestItem", &RewardHintManager::nextQuestItem)
      .Method("AdsRewardShow", &RewardHintManager::AdsRewardShow)
      .Method("ShowMarker", &RewardHintManager::ShowMarker)
      .Method("UpdateElements", &RewardHintManager::UpdateElements);
}
