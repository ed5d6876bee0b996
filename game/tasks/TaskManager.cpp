#include "game/tasks/TaskManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/StopPoint.h"
#include "engine/core/World.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DueRewards.h"
#include "game/services/AnalyticManager.h"
#include "game/speech/SpeechManager.h"

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

// Task 7 uses "Task7", "Task_Amount7" and "TaskAssigned7". The keys hold nothing but the ID, so
// changing an ID cuts a task off from its stored progress.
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
// The tasks assigned before join the list here too, so that a report from another
// start step, before their entries are shown, still counts.
void TaskManager::Awake() {
  Instance = this;
  TaskReports::Attach(*this, *this);
  _panel.Listen();
  onTaskAssigned.Subscribe(this, [](TaskItem& task, bool restored) {
    if (!restored) SendAnalytics("task_assign_" + std::to_string(task.ID));
  });
  onTaskDone.Subscribe(this, [](TaskItem& task) { SendAnalytics("task_done_" + std::to_string(task.ID)); });
  LoadTaskFiles();
  if (ResetOnStart) ResetTasks();
  for (const auto& task : _tasks) {
    if (!task) continue;
    LoadTask(*task);
    if (task->isAssigned && !task->isDone) _assigned.push_back(task);
  }
}

void TaskManager::Start() {
  const std::vector<engine::Ref<TaskItem>> restored = _assigned;
  for (const auto& task : restored)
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
    // Searches only the tasks kept so far, as this one is added further down. A rejected copy
    // stays under the holder but is never found by ID.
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
  // With no stored amount a task starts at TotalAmount, whatever RemainingAmount its file gives.
  if (!task.isDone) task.RemainingAmount = Store().GetInt(AmountKey(task.ID), task.TotalAmount);
  task.isAssigned = Store().GetInt(AssignedKey(task.ID), 0) != 0;
}

// Shown again as it was: no wait, sound, analytics or speech.
void TaskManager::RestoreTask(TaskItem& task) {
  AssignedTaskId = task.ID;
  CallOn(task.Starting_SceneObject, task.Starting_Event_Name);
  onTaskAssigned.Invoke(task, true);
  onAssignedTaskFounded.Invoke();
}

void TaskManager::AssignLowestTask() {
  TaskItem* lowest = nullptr;
  for (const auto& task : _tasks)
    if (task && (!lowest || task->ID < lowest->ID)) lowest = task.Get();
  // A finished lowest task ends the search; later tasks are not tried here, as CompleteTask and
  // TaskChainResume give those.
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
  if ((task->isDone && !task->isReusable) || IsListed(taskID)) co_return;
  // A reusable task taken up again needs all its steps, not what its last round left.
  if (task->isDone) task->RemainingAmount = task->TotalAmount;

  PlaySound(&AudioManager::Play_ObjectiveAssigned);
  _assigned.emplace_back(task);
  Store().SetInt(AssignedKey(taskID), 1);
  Store().Save();
  CallOn(task->Starting_SceneObject, task->Starting_Event_Name);
  task->isAssigned = true;
  AssignedTaskId = taskID;
  onTaskAssigned.Invoke(*task, false);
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

// World::Find sees active objects only, as the start and end events ask.
void TaskManager::CallOn(const std::string& objectName, const std::string& method) const {
  if (objectName.empty()) return;
  // An object that is missing or inactive is passed over without a message.
  if (engine::SceneObject* target = GetWorld().Find(objectName)) target->SendMessage(method);
}

void TaskManager::RemoveTarget() { onTargetRemoved.Invoke(); }

bool TaskManager::IsListed(int taskID) const {
  return std::any_of(_assigned.begin(), _assigned.end(),
                     [taskID](const auto& task) { return task && task->ID == taskID; });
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

// Order here means IDs, not NextTaskIDToAssign. The result is the first match in _tasks, not
// necessarily the lowest ID, which is enough for callers that only ask whether one exists.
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
    onTaskAdvanced.Invoke(*task);
    return false;
  }
  task->isDone = true;
  {
    // The coins are shown TICK_SHOWN later; owed in the same commit, a quit meanwhile keeps them.
    engine::SettingsStore::Batch completion(Store());
    Store().SetInt(DoneKey(taskID), 1);
    Store().Save();
    engine::StopPoint("task_done");
    if (IsListed(taskID)) DueRewards::Owe(Store(), taskID, task->CoinAmount);
  }
  onTaskDone.Invoke(*task);
  StartRoutine(CompleteTask(taskID));
  return true;
}

// Only a listed task is completed on: one done without being assigned pays nothing
// and leads to no next task.
engine::Routine TaskManager::CompleteTask(int taskID) {
  engine::Ref<TaskItem> task = GetTaskById(taskID);
  if (!task || !IsListed(taskID)) co_return;
  RemoveTarget();

  _unpaid.push_back(taskID);
  co_await engine::WaitForSeconds{TICK_SHOWN};
  if (!task) co_return;
  if (std::erase(_unpaid, taskID) > 0) PayReward(*task);
  std::erase(_assigned, task);
  onTaskLeft.Invoke(*task);
  PlaySound(&AudioManager::Play_ObjectiveCompleted);
  CallOn(task->End_SceneObject, task->End_Event_Name);

  co_await engine::WaitForSeconds{NEXT_TASK_DELAY};
  if (task && task->NextTaskIDToAssign != 0) StartRoutine(WaitAndAssign(task->NextTaskIDToAssign));
}

// Follows NextTaskIDToAssign past done tasks: with 1 and 2 done and 3 open it returns 3. It
// returns 0 when the chain ends. An ID with no task counts as undone and is returned, so the
// caller has to check it.
int TaskManager::FirstUndoneInChain(int firstTaskId) const {
  int id = firstTaskId;
  for (std::size_t step = 0; IsTaskDone(id); ++step) {
    const TaskItem* task = GetTaskById(id);
    // The step limit ends a chain that leads back into itself.
    if (!task || task->NextTaskIDToAssign == 0 || step > _tasks.size()) return 0;
    id = task->NextTaskIDToAssign;
  }
  return id;
}

// What the completion stored as owed is paid, and cleared in the same commit.
void TaskManager::PayReward(const TaskItem& task) {
  const std::optional<int> coins = DueRewards::Owed(Store(), task.ID);
  if (!coins) return;
  if (*coins <= 0) {  // edited by hand: nothing is owed, and nothing taken away
    DueRewards::Forget(Store(), task.ID);
    return;
  }
  AdvancedGameManager* economy = AdvancedGameManager::Instance.Get();
  if (!economy) {
    engine::Log::Error("TaskManager: no AdvancedGameManager in the scene; the reward of task ", task.ID,
                       " stays due for the next start");
    return;
  }
  engine::SettingsStore::Batch payment(Store());
  economy->Get(CollactableType::Money, *coins);
  engine::StopPoint("task_reward_paid");
  DueRewards::Forget(Store(), task.ID);
}

void TaskManager::PayPendingRewards() {
  // Emptied before paying, so a CompleteTask still waiting finds its ID gone and does not pay
  // again.
  const std::vector<int> due = std::exchange(_unpaid, {});
  for (int taskID : due)
    if (const TaskItem* task = GetTaskById(taskID)) PayReward(*task);
}

template <class Report>
void TaskManager::WalkAssignedTasks(Report report) {
  const std::vector<engine::Ref<TaskItem>> listed = _assigned;  // a report may change the list
  for (const auto& task : listed) {
    if (!task || task->isDone || !task->isAssigned) continue;
    if (report(*task)) return;
  }
}

void TaskManager::CheckTaskByTag(const std::string& objectiveTag) {
  WalkAssignedTasks([&](TaskItem& task) {
    // A task with an ObjectiveName ignores tags and advances by name only. Each matching task
    // moves on a step.
    if (!task.ObjectiveTag.empty() && task.ObjectiveTag == objectiveTag && task.ObjectiveName.empty())
      DoneTask(task.ID, false);
    return false;
  });
}

bool TaskManager::CheckTaskByName(const std::string& objectiveName) {
  bool completed = false;
  WalkAssignedTasks([&](TaskItem& task) {
    if (!task.AnyObjective && (task.ObjectiveName.empty() || task.ObjectiveName != objectiveName)) return false;
    // Only the first match gets the report, even if DoneTask refuses it. The result tells whether
    // the task was completed: a task of 3 steps gives false, false, then true.
    completed = DoneTask(task.ID, false);
    return true;
  });
  return completed;
}

void TaskManager::CheckTaskByInteractionType(InteractionType type) {
  WalkAssignedTasks([&](TaskItem& task) {
    // The loosest match, so it is left to tasks that name neither an objective nor a tag.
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
  onTaskAdvanced.Invoke(*task);
}

void TaskManager::ResetTask(int taskID) {
  TaskItem* task = GetTaskById(taskID);
  if (!task) return;
  ForgetProgress(*task);
  Store().Save();
}

// At start only: the next save of the game writes it.
void TaskManager::ResetTasks() {
  for (const auto& task : _tasks)
    if (task) ForgetProgress(*task);
}

// An open task leaves the list with its progress, so that its entry goes and it can be
// assigned again; one done and still ticked is left to its completion, which pays it
// and takes it off.
void TaskManager::ForgetProgress(TaskItem& task) {
  if (!task.isDone) std::erase_if(_assigned, [&task](const auto& listed) { return listed.Get() == &task; });
  task.isDone = false;
  task.isAssigned = false;
  Store().DeleteKey(DoneKey(task.ID));
  Store().DeleteKey(AssignedKey(task.ID));
  Store().SetInt(AmountKey(task.ID), task.TotalAmount);
  onTaskReset.Invoke(task);
}
