#include "game/tasks/TaskManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/daynight/DayNight.h"
#include "game/hud/TargetPointer.h"
#include "game/services/AnalyticManager.h"
#include "game/speech/SpeechManager.h"

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

std::string DoneKey(int id) { return "Task" + std::to_string(id); }
std::string AmountKey(int id) { return "Task_Amount" + std::to_string(id); }
std::string AssignedKey(int id) { return "TaskAssigned" + std::to_string(id); }

void SendAnalytics(const std::string& eventName) {
  if (AnalyticManager* analytics = AnalyticManager::InstanceFor("TaskManager")) analytics->SendEvent(eventName);
}

void PlaySound(void (AudioManager::*sound)()) {
  if (AudioManager* audio = AudioManager::Instance.Get())
    (audio->*sound)();
  else
    engine::Log::Warning("TaskManager: no AudioManager in the scene; the objective sound is not played");
}

std::string DescriptionText(const std::string& phrase) {
  const engine::Localization& localization = engine::Localization::Instance();
  return localization.HasText(phrase) ? localization.Text(phrase) : phrase;
}

}  // namespace

void TaskManager::Describe(engine::ClassBuilder<TaskManager>& c) {
  c.Field("Tasks", &TaskManager::Tasks)
      .Field("TaskTemplate", &TaskManager::TaskTemplate)
      .Field("Panel_Task", &TaskManager::Panel_Task)
      .Field("Sprite_Tick", &TaskManager::Sprite_Tick)
      .Field("AssignTheTaskOnStart", &TaskManager::AssignTheTaskOnStart)
      .Field("ResetOnStart", &TaskManager::ResetOnStart)
      .Field("_dayNight", &TaskManager::_dayNight)
      .State("AssignedTaskId", &TaskManager::AssignedTaskId)
      .State("TaskUIs", [](const TaskManager& m) {
        std::vector<int> ids;
        for (const auto& entry : m.TaskUIs)
          if (entry) ids.push_back(entry->ID);
        return ids;
      });
  c.Method("AssignTask", &TaskManager::AssignTask)
      .Method("WaitAndAssign", &TaskManager::WaitAndAssign)
      .Method("GetTaskById", &TaskManager::GetTaskById)
      .Method("IsTaskAssign", &TaskManager::IsTaskAssign)
      .Method("IsTaskDone", &TaskManager::IsTaskDone)
      .Method("DoneTask", &TaskManager::DoneTask)
      .Method("CheckTaskByTag", &TaskManager::CheckTaskByTag)
      .Method("CheckTaskByName", &TaskManager::CheckTaskByName)
      .Method("CheckTaskByInteractionType", &TaskManager::CheckTaskByInteractionType)
      .Method("ReverseCheckTask", &TaskManager::ReverseCheckTask)
      .Method("UnDoneTask", &TaskManager::UnDoneTask)
      .Method("ResetTask", &TaskManager::ResetTask)
      .Method("ResetTasks", &TaskManager::ResetTasks)
      .Method("RemoveTarget", &TaskManager::RemoveTarget);
}

// The stored states are loaded in the creation step, so that every start step
// (the trigger areas re-applying their scripts) already sees them.
void TaskManager::Awake() {
  Instance = this;
  LoadTaskFiles();
  if (ResetOnStart) ResetTasks();
  for (const auto& task : _tasks)
    if (task) LoadTask(*task);
}

void TaskManager::Start() {
  for (const auto& task : _tasks)
    if (task && task->isAssigned && !task->isDone) RestoreTask(*task);
  if (AssignTheTaskOnStart) AssignLowestTask();
}

void TaskManager::LoadTaskFiles() {
  engine::SceneObject& holder = GetWorld().CreateObject("TaskItems", &Object());
  holder.SetActive(false);  // data only: nothing of it runs or draws
  _taskHolder = &holder;
  for (const engine::TemplateRef& file : Tasks) {
    engine::SceneObject* copy = GetWorld().Instantiate(file, &holder);
    if (!copy) continue;  // the template library named the missing file
    TaskItem* task = copy->GetComponent<TaskItem>();
    if (!task) {
      engine::Log::Error("TaskManager on ", Name(), ": the task file ", file.path, " carries no TaskItem");
      continue;
    }
    if (GetTaskById(task->ID)) {
      engine::Log::Error("TaskManager on ", Name(), ": the task file ", file.path, " repeats the ID ", task->ID,
                         "; the first task of that ID is kept");
      continue;
    }
    _tasks.emplace_back(task);
  }
}

void TaskManager::LoadTask(TaskItem& task) {
  task.isDone = Store().GetInt(DoneKey(task.ID), 0) != 0;
  if (!task.isDone) task.RemainingAmount = Store().GetInt(AmountKey(task.ID), task.TotalAmount);
  task.isAssigned = Store().GetInt(AssignedKey(task.ID), 0) != 0;
}

// Shown again as it was: no wait, sound, analytics or speech.
void TaskManager::RestoreTask(TaskItem& task) {
  AssignedTaskId = task.ID;
  if (TaskItemUI* entry = CreateEntry(task)) TaskUIs.emplace_back(entry);
  CallOn(task.Starting_SceneObject, task.Starting_Event_Name);
  PointMarker(task);
  onAssignedTaskFounded.Invoke();
  if (task.isDay) return;
  DayNight* dayNight = _dayNight ? _dayNight.Get() : GetWorld().FindFirst<DayNight>();
  if (dayNight)
    dayNight->SetNight(false);
  else
    engine::Log::Error("TaskManager on ", Name(), ": _dayNight is not set; task ", task.ID,
                       " of the night starts by day");
}

void TaskManager::AssignLowestTask() {
  TaskItem* lowest = nullptr;
  for (const auto& task : _tasks)
    if (task && (!lowest || task->ID < lowest->ID)) lowest = task.Get();
  if (!lowest || lowest->isDone) return;
  AssignTask(lowest->ID);
  onAssignedTaskFounded.Invoke();
}

void TaskManager::AssignTask(int taskID) { StartRoutine(WaitAndAssign(taskID)); }

engine::Routine TaskManager::WaitAndAssign(int taskID) {
  co_await engine::WaitForSeconds{ASSIGN_DELAY};
  TaskItem* task = GetTaskById(taskID);
  if (!task) co_return;
  task->isDone = Store().GetInt(DoneKey(taskID), 0) != 0;
  task->RemainingAmount = Store().GetInt(AmountKey(taskID), task->TotalAmount);
  const bool onPanel =
      std::any_of(TaskUIs.begin(), TaskUIs.end(), [taskID](const auto& entry) { return entry && entry->ID == taskID; });
  if ((task->isDone && !task->isReusable) || onPanel) co_return;
  // A reusable task taken up again needs all its steps, not what its last round left.
  if (task->isDone) task->RemainingAmount = task->TotalAmount;

  PlaySound(&AudioManager::Play_ObjectiveAssigned);
  if (TaskItemUI* entry = CreateEntry(*task)) TaskUIs.emplace_back(entry);
  Store().SetInt(AssignedKey(taskID), 1);
  Store().Save();
  CallOn(task->Starting_SceneObject, task->Starting_Event_Name);
  task->isAssigned = true;
  PointMarker(*task);
  AssignedTaskId = taskID;
  SendAnalytics("task_assign_" + std::to_string(taskID));
  if (!task->StartSpeech.SpeechText.empty()) {
    if (SpeechManager* speech = SpeechManager::Instance.Get())
      speech->ShowSpeech(task->StartSpeech);
    else
      engine::Log::Error("TaskManager: no SpeechManager in the scene; the start line of task ", taskID,
                         " is not shown");
  }
  if (task->isReusable) {
    task->isDone = false;
    Store().SetInt(DoneKey(taskID), 0);
    Store().SetInt(AmountKey(taskID), task->RemainingAmount);
    Store().Save();
  }
  onNewTaskAssigned.Invoke(*task);
}

TaskItemUI* TaskManager::CreateEntry(const TaskItem& task) {
  if (!Panel_Task) {
    engine::Log::Error("TaskManager on ", Name(), ": Panel_Task is not set; task ", task.ID, " gets no panel entry");
    return nullptr;
  }
  engine::SceneObject* copy = GetWorld().Instantiate(TaskTemplate, Panel_Task.Get());
  if (!copy) return nullptr;
  TaskItemUI* entry = copy->GetComponent<TaskItemUI>();
  if (!entry) {
    engine::Log::Error("TaskManager on ", Name(), ": the TaskTemplate ", TaskTemplate.path, " carries no TaskItemUI");
    GetWorld().Destroy(copy);
    return nullptr;
  }
  entry->ID = task.ID;
  if (entry->Description) entry->Description->text = DescriptionText(task.Description);
  if (entry->Image) entry->Image->sprite = task.Icon;
  const bool counted = task.RemainingAmount > 1;
  if (entry->Counter_Image) entry->Counter_Image->Object().SetActive(counted);
  if (counted && entry->Counter_Text) entry->Counter_Text->text = std::to_string(task.RemainingAmount);
  return entry;
}

// World::Find sees active objects only, as the start and end events ask.
void TaskManager::CallOn(const std::string& objectName, const std::string& method) const {
  if (objectName.empty()) return;
  if (engine::SceneObject* target = GetWorld().Find(objectName)) target->SendMessage(method);
}

void TaskManager::PointMarker(const TaskItem& task) const {
  if (!task.ShowMarker || task.MarkerName.empty()) return;
  engine::SceneObject* target = GetWorld().Find(task.MarkerName);
  if (!target) return;
  TargetPointer* pointer = TargetPointer::Instance.Get();
  if (!pointer) {
    engine::Log::Warning("TaskManager: no TargetPointer in the scene; task ", task.ID, " is not pointed at");
    return;
  }
  pointer->SetEnabled(true);
  pointer->PointedTarget = target;
}

void TaskManager::RemoveTarget() {
  if (TargetPointer* pointer = TargetPointer::Instance.Get()) pointer->PointedTarget = nullptr;
}

bool TaskManager::IsTaskAssign(int taskID) const {
  const TaskItem* task = GetTaskById(taskID);
  return task && task->isAssigned;
}

bool TaskManager::IsTaskDone(int taskID) const {
  const TaskItem* task = GetTaskById(taskID);
  return task && task->isDone;
}

TaskItem* TaskManager::GetTaskById(int taskID) const {
  for (const auto& task : _tasks)
    if (task && task->ID == taskID) return task.Get();
  return nullptr;
}

TaskItem* TaskManager::EarlierUndoneTask(const TaskItem& task) const {
  for (const auto& other : _tasks)
    if (other && other->ID < task.ID && !other->isDone) return other.Get();
  return nullptr;
}

bool TaskManager::DoneTask(int taskID, bool fullDone) {
  TaskItem* task = GetTaskById(taskID);
  if (!task || task->isDone || (EarlierUndoneTask(*task) && !task->isMaybeDoneNotInOrder)) return false;
  const int remaining = engine::checked::SaturatingAdd(task->RemainingAmount, -1);  // a stored amount may be INT_MIN
  task->RemainingAmount = remaining < 0 ? 0 : std::min(remaining, task->TotalAmount);
  if (task->RemainingAmount != 0 && !fullDone) {
    Store().SetInt(AmountKey(taskID), task->RemainingAmount);
    Store().Save();
    SetCounters(taskID, task->RemainingAmount);
    return false;
  }
  task->isDone = true;
  Store().SetInt(DoneKey(taskID), 1);
  Store().Save();
  SendAnalytics("task_done_" + std::to_string(taskID));
  StartRoutine(CompleteTask(taskID));
  return true;
}

void TaskManager::SetCounters(int taskID, int amount) {
  for (const auto& entry : TaskUIs)
    if (entry && entry->ID == taskID && entry->Counter_Text) entry->Counter_Text->text = std::to_string(amount);
}

engine::Routine TaskManager::CompleteTask(int taskID) {
  engine::Ref<TaskItem> task = GetTaskById(taskID);
  auto found = std::find_if(TaskUIs.begin(), TaskUIs.end(),
                            [taskID](const auto& entry) { return entry && entry->ID == taskID; });
  if (!task || found == TaskUIs.end()) co_return;
  engine::Ref<TaskItemUI> entry = *found;
  if (entry->Image) entry->Image->sprite = Sprite_Tick;
  if (entry->Description) entry->Description->color = engine::Color{0, 1, 0, 1};
  RemoveTarget();

  _unpaid.push_back(taskID);
  co_await engine::WaitForSeconds{TICK_SHOWN};
  if (!task) co_return;
  if (std::erase(_unpaid, taskID) > 0) PayReward(*task);
  if (entry) entry->Object().SetActive(false);
  std::erase(TaskUIs, entry);
  PlaySound(&AudioManager::Play_ObjectiveCompleted);
  CallOn(task->End_SceneObject, task->End_Event_Name);

  co_await engine::WaitForSeconds{NEXT_TASK_DELAY};
  if (task && task->NextTaskIDToAssign != 0) StartRoutine(WaitAndAssign(task->NextTaskIDToAssign));
}

int TaskManager::FirstUndoneInChain(int firstTaskId) const {
  int id = firstTaskId;
  for (std::size_t step = 0; IsTaskDone(id); ++step) {
    const TaskItem* task = GetTaskById(id);
    if (!task || task->NextTaskIDToAssign == 0 || step > _tasks.size()) return 0;
    id = task->NextTaskIDToAssign;
  }
  return id;
}

void TaskManager::PayReward(const TaskItem& task) {
  if (task.CoinAmount <= 0) return;
  if (AdvancedGameManager* economy = AdvancedGameManager::Instance.Get())
    economy->Get(CollactableType::Money, task.CoinAmount);
  else
    engine::Log::Error("TaskManager: no AdvancedGameManager in the scene; the reward of task ", task.ID,
                       " is not paid");
}

void TaskManager::PayPendingRewards() {
  const std::vector<int> due = std::exchange(_unpaid, {});
  for (int taskID : due)
    if (const TaskItem* task = GetTaskById(taskID)) PayReward(*task);
}

template <class Report>
void TaskManager::WalkAssignedTasks(Report report) {
  const std::vector<engine::Ref<TaskItemUI>> entries = TaskUIs;  // completion may change the panel
  for (const auto& entry : entries) {
    if (!entry) continue;
    TaskItem* task = GetTaskById(entry->ID);
    if (!task || task->isDone || !task->isAssigned) continue;
    if (report(*task)) return;
  }
}

void TaskManager::CheckTaskByTag(const std::string& objectiveTag) {
  WalkAssignedTasks([&](TaskItem& task) {
    if (!task.ObjectiveTag.empty() && task.ObjectiveTag == objectiveTag && task.ObjectiveName.empty())
      DoneTask(task.ID, false);
    return false;
  });
}

bool TaskManager::CheckTaskByName(const std::string& objectiveName) {
  bool completed = false;
  WalkAssignedTasks([&](TaskItem& task) {
    if (!task.AnyObjective && (task.ObjectiveName.empty() || task.ObjectiveName != objectiveName)) return false;
    completed = DoneTask(task.ID, false);
    return true;
  });
  return completed;
}

void TaskManager::CheckTaskByInteractionType(InteractionType type) {
  WalkAssignedTasks([&](TaskItem& task) {
    if (task.interactionType == type && task.ObjectiveName.empty() && task.ObjectiveTag.empty())
      DoneTask(task.ID, false);
    return false;
  });
}

void TaskManager::ReverseCheckTask(const std::string& objectiveName) {
  WalkAssignedTasks([&](TaskItem& task) {
    if (task.ObjectiveName == objectiveName) UnDoneTask(task.ID);
    return false;
  });
}

void TaskManager::UnDoneTask(int taskID) {
  TaskItem* task = GetTaskById(taskID);
  if (!task || task->isDone || EarlierUndoneTask(*task)) return;
  ++task->RemainingAmount;
  Store().SetInt(AmountKey(taskID), task->RemainingAmount);
  Store().Save();
  SetCounters(taskID, task->RemainingAmount);
}

void TaskManager::ResetTask(int taskID) {
  TaskItem* task = GetTaskById(taskID);
  if (!task) return;
  task->isDone = false;
  task->isAssigned = false;
  Store().DeleteKey(DoneKey(taskID));
  Store().DeleteKey(AssignedKey(taskID));
  Store().SetInt(AmountKey(taskID), task->TotalAmount);
  Store().Save();
}

// At start only: the next save of the game writes it.
void TaskManager::ResetTasks() {
  for (const auto& task : _tasks) {
    if (!task) continue;
    task->isDone = false;
    task->isAssigned = false;
    Store().DeleteKey(DoneKey(task->ID));
    Store().DeleteKey(AssignedKey(task->ID));
    Store().SetInt(AmountKey(task->ID), task->TotalAmount);
  }
}
