// TaskManager: the chain of tasks of one scene. It keeps the assigned tasks itself,
// in the order they were assigned, counts the player's reported actions towards
// them, completes them (reward, end event) and assigns the next one. What shows a
// task hears it through the events below: the panel's entries (TaskPanel), the
// target pointer, the day and night lighting and the analytics.
// Progress is kept per task in the settings store, so a chain survives a restart.
// Scenes, saves and the design bind its names as spelled (onAssignedTaskFounded): do not "fix" them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "game/core/ItemEnums.h"
#include "game/interaction/TaskReports.h"
#include "game/tasks/TaskItem.h"
#include "game/tasks/TaskItemUI.h"
#include "game/tasks/TaskPanel.h"

class TaskManager : public engine::Component, private TaskReports::Receiver {
 public:
  static constexpr double ASSIGN_DELAY = 1;     // seconds from a request to the entry
  static constexpr double TICK_SHOWN = 2;       // seconds a completed entry stays ticked
  static constexpr double NEXT_TASK_DELAY = 1;  // seconds from hiding an entry to the next request

  static inline engine::Ref<TaskManager> Instance;  // the last one created

  std::vector<engine::TemplateRef> Tasks;  // the task data files, "Tasks/<scene>/<name>"
  // The panel's entries, kept by the TaskPanel; the assigned tasks are the manager's own list.
  std::vector<engine::Ref<TaskItemUI>> TaskUIs;
  engine::TemplateRef TaskTemplate;  // one panel entry; carries a TaskItemUI
  engine::Ref<engine::SceneObject> Panel_Task;
  std::string Sprite_Tick;
  bool AssignTheTaskOnStart = true;
  bool ResetOnStart = true;
  // The DayNight (read by its object) that turns the scene to night for a restored
  // night task; unset: the scene's first DayNight does.
  engine::Ref<engine::Component> _dayNight;
  int AssignedTaskId = -1;
  engine::Event<> onAssignedTaskFounded;
  engine::Event<TaskItem&> onNewTaskAssigned;

  // The list's events, raised synchronously as a task changes.
  engine::Event<TaskItem&, bool> onTaskAssigned;  // joined the list and shown; true when restored at start
  engine::Event<TaskItem&> onTaskAdvanced;        // RemainingAmount changed, the task still open
  engine::Event<TaskItem&> onTaskDone;
  engine::Event<TaskItem&> onTaskReset;  // progress forgotten; off the list unless it was completing
  engine::Event<TaskItem&> onTaskLeft;   // taken off the list, TICK_SHOWN after it was done
  engine::Event<> onTargetRemoved;       // RemoveTarget: the pointer lets its target go

  static void Describe(engine::ClassBuilder<TaskManager>& c);

  void Awake() override;
  void Start() override;

  void AssignTask(int taskID);
  engine::Routine WaitAndAssign(int taskID);
  bool IsTaskAssign(int taskID) const;
  bool IsTaskDone(int taskID) const;
  TaskItem* GetTaskById(int taskID) const;
  // Follows the chain from `firstTaskId` through each done task's next one: the first
  // task not done, or 0 when the chain ends done (bounded by the number of tasks, so
  // that a chain that loops back cannot hang).
  int FirstUndoneInChain(int firstTaskId) const;
  bool DoneTask(int taskID, bool fullDone);
  void CheckTaskByTag(const std::string& objectiveTag);
  bool CheckTaskByName(const std::string& objectiveName);
  void CheckTaskByInteractionType(InteractionType type);
  void ReverseCheckTask(const std::string& objectiveName);
  void UnDoneTask(int taskID);
  void ResetTask(int taskID);
  void ResetTasks();
  void RemoveTarget();
  // Pays now the coins of the tasks done whose entries are still ticked: a script that
  // leaves the scene at once (the prologue's front door) would otherwise take them along.
  void PayPendingRewards();

  // The scene's tasks as loaded from their files, in list order.
  const std::vector<engine::Ref<TaskItem>>& LoadedTasks() const { return _tasks; }
  // The tasks assigned and not yet taken off, in the order they were assigned; a done
  // task stays on for TICK_SHOWN and is not assigned again meanwhile.
  const std::vector<engine::Ref<TaskItem>>& AssignedTasks() const { return _assigned; }
  bool IsListed(int taskID) const;

 private:
  void LoadTaskFiles();
  void LoadTask(TaskItem& task);
  void RestoreTask(TaskItem& task);
  void ForgetProgress(TaskItem& task);
  void AssignLowestTask();
  TaskItem* EarlierUndoneTask(const TaskItem& task) const;
  void CallOn(const std::string& objectName, const std::string& method) const;
  engine::Routine CompleteTask(int taskID);
  // Calls `report` for every listed task that is assigned and not done, in the order
  // they were assigned, until it returns true.
  template <class Report>
  void WalkAssignedTasks(Report report);

  void PayReward(const TaskItem& task);

  // What the world's objects report through TaskReports.
  void ReportTag(const std::string& objectiveTag) override { CheckTaskByTag(objectiveTag); }
  void ReportName(const std::string& objectiveName) override { CheckTaskByName(objectiveName); }
  void ReportTakenBack(const std::string& name) override { ReverseCheckTask(name); }
  int CurrentTaskId() const override { return AssignedTaskId; }

  std::vector<engine::Ref<TaskItem>> _tasks;
  std::vector<engine::Ref<TaskItem>> _assigned;
  TaskPanel _panel{*this};
  std::vector<int> _unpaid;                      // done, their coins due when the tick has shown
  engine::Ref<engine::SceneObject> _taskHolder;  // the hidden copies of the task files
};
