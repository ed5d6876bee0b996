#include "game/interaction/TaskReports.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr const char* TASK_MANAGER = "TaskManager";

engine::Component* FindTaskManager() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  for (engine::SceneObject* object : world->AllObjects())
    if (object->ActiveInHierarchy())
      if (engine::Component* manager = object->GetComponentByClass(TASK_MANAGER)) return manager;
  return nullptr;
}

void Report(const char* method, const std::string& argument) {
  engine::Component* manager = FindTaskManager();
  if (!manager) {
    engine::Log::Info("No TaskManager in this scene; ", method, "(\"", argument, "\") not reported");
    return;
  }
  manager->Object().SendMessage(method, engine::Value(argument));
}

}  // namespace

void TaskReports::CheckTaskByTag(const std::string& objectiveTag) { Report("CheckTaskByTag", objectiveTag); }
void TaskReports::CheckTaskByName(const std::string& objectiveName) { Report("CheckTaskByName", objectiveName); }
void TaskReports::ReverseCheckTask(const std::string& name) { Report("ReverseCheckTask", name); }

int TaskReports::AssignedTaskId() {
  engine::Component* manager = FindTaskManager();
  if (!manager || !manager->Class()) return -1;
  const engine::FieldInfo* field = manager->Class()->FindField("AssignedTaskId");
  if (!field || !field->write) return -1;
  const engine::Value value = field->write(*manager);
  return value.IsNumber() ? static_cast<int>(value.AsNumber()) : -1;
}
