#include "game/tasks/TaskKeyFoundedScript.h"

#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/tasks/TaskManager.h"

namespace {
constexpr int PLAYER_ROOM_SCENE = 2;
}

void TaskKeyFoundedScript::Describe(engine::ClassBuilder<TaskKeyFoundedScript>& c) { c.Base<ATaskScript>(); }

void TaskKeyFoundedScript::StartScript() {
  if (GameData* data = GameData::InstanceFor("TaskKeyFoundedScript")) data->SetPlayerPassIntro(true);
  // The room opens at once: the last task's coins are paid before the street goes.
  if (TaskManager* tasks = TaskManager::Instance.Get()) tasks->PayPendingRewards();
  GetWorld().Scenes().LoadScene(PLAYER_ROOM_SCENE);
}

void TaskKeyFoundedScript::AfterScriptEvent() {}
