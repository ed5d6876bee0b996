#include "game/tasks/TaskAreasStoodIn.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/player/HeroPlayerScript.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTriggerArea.h"

void TaskAreasStoodIn::Describe(engine::ClassBuilder<TaskAreasStoodIn>&) {}

void TaskAreasStoodIn::Start() {
  TaskManager* tasks = TaskManager::Instance.Get();
  if (!tasks) {
    engine::Log::Error("TaskAreasStoodIn on '", Name(), "': no TaskManager in the scene; nothing to watch");
    return;
  }
  tasks->onNewTaskAssigned.Subscribe(this, [this](TaskItem& task) { EnterAreasStoodIn(GetWorld(), task); });
}

void TaskAreasStoodIn::EnterAreasStoodIn(engine::World& world, const TaskItem& task) {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  engine::CharacterController* body = hero ? hero->GetComponent<engine::CharacterController>() : nullptr;
  if (!body) return;
  // The controller's centre is an offset from its position, so both are added. The test is a
  // sphere of the body's radius there, not the body's full height.
  const engine::Vector3 centre = body->GetTransform().Position() + body->center;
  const std::vector<engine::Collider*> touched =
      engine::Physics::OverlapSphere(centre, body->radius, engine::ALL_LAYERS, engine::QueryTriggers::Collide);
  for (TaskTriggerArea* area : world.FindAll<TaskTriggerArea>()) {
    if (area->_taskId != task.ID) continue;
    for (engine::Collider* collider : touched)
      if (&collider->Object() == &area->Object()) {
        area->OnTriggerEnter(*body);
        // One call per area, even if several of its colliders were touched.
        break;
      }
  }
}
