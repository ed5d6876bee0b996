#include "game/interaction/TaskReports.h"

#include "engine/core/Log.h"

namespace {

TaskReports::Receiver* Logged(TaskReports::Receiver* receiver, const char* method, const std::string& argument) {
  if (!receiver) engine::Log::Info("No TaskManager in this scene; ", method, "(\"", argument, "\") not reported");
  return receiver;
}

}  // namespace

void TaskReports::Attach(const engine::Component& owner, Receiver& receiver) {
  _owner = &owner;
  _receiver = &receiver;
}

TaskReports::Receiver* TaskReports::Current() { return _owner ? _receiver : nullptr; }

void TaskReports::CheckTaskByTag(const std::string& objectiveTag) {
  if (Receiver* receiver = Logged(Current(), "CheckTaskByTag", objectiveTag)) receiver->ReportTag(objectiveTag);
}

void TaskReports::CheckTaskByName(const std::string& objectiveName) {
  if (Receiver* receiver = Logged(Current(), "CheckTaskByName", objectiveName)) receiver->ReportName(objectiveName);
}

void TaskReports::ReverseCheckTask(const std::string& name) {
  if (Receiver* receiver = Logged(Current(), "ReverseCheckTask", name)) receiver->ReportTakenBack(name);
}

int TaskReports::AssignedTaskId() {
  const Receiver* receiver = Current();
  return receiver ? receiver->CurrentTaskId() : -1;
}
