/*
 * Passes reports on to the TaskManager of the scene. Each call looks the manager up anew through
 * Manager, which logs the lost report and gives null when there is none, so callers need no check
 * of their own.
 */
#include "game/interaction/TaskReports.h"

#include "engine/core/Log.h"
#include "game/tasks/TaskManager.h"

namespace {

// The method name and argument serve only the log line.
TaskManager* Manager(const char* method, const std::string& argument) {
  TaskManager* manager = TaskManager::Instance.Get();
  if (!manager) engine::Log::Info("No TaskManager in this scene; ", method, "(\"", argument, "\") not reported");
  return manager;
}

}  // namespace

void TaskReports::CheckTaskByTag(const std::string& objectiveTag) {
  if (TaskManager* manager = Manager("CheckTaskByTag", objectiveTag)) manager->CheckTaskByTag(objectiveTag);
}

void TaskReports::CheckTaskByName(const std::string& objectiveName) {
  if (TaskManager* manager = Manager("CheckTaskByName", objectiveName)) manager->CheckTaskByName(objectiveName);
}

void TaskReports::ReverseCheckTask(const std::string& name) {
  if (TaskManager* manager = Manager("ReverseCheckTask", name)) manager->ReverseCheckTask(name);
}

int TaskReports::AssignedTaskId() {
  const TaskManager* manager = TaskManager::Instance.Get();
  return manager ? manager->AssignedTaskId : -1;
}
