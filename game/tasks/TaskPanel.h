// TaskPanel: the task panel's entries, following the task manager's list. An entry
// is made when a task is assigned (or restored), its counter follows the steps,
// it is ticked when the task is done and it goes when the task leaves the list (or is
// reset while open).
// The panel's scene data (the entry template, the container, the tick and the
// entries themselves, TaskUIs) are fields of the TaskManager that owns it.
#pragma once

class TaskItem;
class TaskItemUI;
class TaskManager;

class TaskPanel {
 public:
  explicit TaskPanel(TaskManager& manager) : _manager(manager) {}

  // Subscribes to the manager's events; called once, at its creation.
  void Listen();

 private:
  void AddEntry(const TaskItem& task);
  void SetCounters(const TaskItem& task);
  void Tick(const TaskItem& task);
  void RemoveEntry(const TaskItem& task);
  TaskItemUI* FirstEntry(int taskID) const;

  TaskManager& _manager;
};
