#include "game/tasks/TaskPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/tasks/TaskManager.h"

namespace {

std::string DescriptionText(const std::string& phrase) {
  const engine::Localization& localization = engine::Localization::Instance();
  return localization.HasText(phrase) ? localization.Text(phrase) : phrase;
}

}  // namespace

void TaskPanel::Listen() {
  _manager.onTaskAssigned.Subscribe(&_manager, [this](TaskItem& task, bool) { AddEntry(task); });
  _manager.onTaskAdvanced.Subscribe(&_manager, [this](TaskItem& task) { SetCounters(task); });
  _manager.onTaskDone.Subscribe(&_manager, [this](TaskItem& task) { Tick(task); });
  _manager.onTaskLeft.Subscribe(&_manager, [this](TaskItem& task) { RemoveEntry(task); });
  // A task reset while open is no longer assigned: its entry would stay on, stuck at its old count.
  _manager.onTaskReset.Subscribe(&_manager, [this](TaskItem& task) {
    if (!_manager.IsListed(task.ID)) RemoveEntry(task);
  });
}

void TaskPanel::AddEntry(const TaskItem& task) {
  if (!_manager.Panel_Task) {
    engine::Log::Error("TaskManager on ", _manager.Name(), ": Panel_Task is not set; task ", task.ID,
                       " gets no panel entry");
    return;
  }
  engine::SceneObject* copy = _manager.GetWorld().Instantiate(_manager.TaskTemplate, _manager.Panel_Task.Get());
  if (!copy) return;
  TaskItemUI* entry = copy->GetComponent<TaskItemUI>();
  if (!entry) {
    engine::Log::Error("TaskManager on ", _manager.Name(), ": the TaskTemplate ", _manager.TaskTemplate.path,
                       " carries no TaskItemUI");
    _manager.GetWorld().Destroy(copy);
    return;
  }
  entry->ID = task.ID;
  if (entry->Description) entry->Description->text = DescriptionText(task.Description);
  if (entry->Image) entry->Image->sprite = task.Icon;
  const bool counted = task.RemainingAmount > 1;
  if (entry->Counter_Image) entry->Counter_Image->Object().SetActive(counted);
  if (counted && entry->Counter_Text) entry->Counter_Text->text = std::to_string(task.RemainingAmount);
  _manager.TaskUIs.emplace_back(entry);
}

// Every entry of the task: the counter image keeps its visibility.
void TaskPanel::SetCounters(const TaskItem& task) {
  for (const auto& entry : _manager.TaskUIs)
    if (entry && entry->ID == task.ID && entry->Counter_Text)
      entry->Counter_Text->text = std::to_string(task.RemainingAmount);
}

void TaskPanel::Tick(const TaskItem& task) {
  TaskItemUI* entry = FirstEntry(task.ID);
  if (!entry) return;
  if (entry->Image) entry->Image->sprite = _manager.Sprite_Tick;
  if (entry->Description) entry->Description->color = engine::Color{0, 1, 0, 1};
}

void TaskPanel::RemoveEntry(const TaskItem& task) {
  std::erase_if(_manager.TaskUIs, [](const auto& entry) { return !entry; });  // destroyed ones
  engine::Ref<TaskItemUI> entry = FirstEntry(task.ID);
  if (!entry) return;
  entry->Object().SetActive(false);
  std::erase(_manager.TaskUIs, entry);
}

TaskItemUI* TaskPanel::FirstEntry(int taskID) const {
  auto found = std::find_if(_manager.TaskUIs.begin(), _manager.TaskUIs.end(),
                            [taskID](const auto& entry) { return entry && entry->ID == taskID; });
  return found == _manager.TaskUIs.end() ? nullptr : found->Get();
}
