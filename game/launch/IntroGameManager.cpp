#include "game/launch/IntroGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/core/Constants.h"
#include "game/player/HeroPlayerScript.h"
#include "game/tasks/TaskAreasStoodIn.h"
#include "game/tasks/TaskManager.h"

void IntroGameManager::Start() {
  if (TaskManager* tasks = TaskManager::Instance.Get()) {
    tasks->onNewTaskAssigned.Subscribe(this, [this, tasks](TaskItem& task) { OnTaskAssigned(*tasks, task); });
    AssignFirstTask(*tasks);
  } else {
    engine::Log::Error("IntroGameManager on '", Name(), "': no TaskManager in the scene; no task is assigned");
  }

  engine::Text* title = chapterName.Get();
  if (!title) {
    engine::Log::Error("IntroGameManager on '", Name(), "': chapterName is not set");
    return;
  }
  title->SetText(engine::Localization::Instance().Text("chapter_name_prologue"));
}

// A game left in the seconds between one task's end and the next one's start stored
// the first as done and the next as not yet assigned: follow the chain from the first
// task to the first one not done and assign it, or the street would have no task.
void IntroGameManager::AssignFirstTask(TaskManager& tasks) {
  const int id = tasks.FirstUndoneInChain(Constants::TASK_INTRO_GO_TO_HOME);
  if (id == 0) return;
  if (!tasks.GetTaskById(id)) {
    engine::Log::Error("IntroGameManager on '", Name(), "': the scene's tasks hold no task ", id);
    return;
  }
  // An assigned task is shown again by the task manager itself.
  if (id == Constants::TASK_INTRO_GO_TO_HOME || !tasks.IsTaskAssign(id)) tasks.AssignTask(id);
}

void IntroGameManager::OnTaskAssigned(TaskManager& tasks, const TaskItem& task) {
  CountKeyTakenEarly(tasks, task);
  // An area only hears the player walk in: one who walked in before its task was given
  // (a quick walk through the opened front door) would have to step out and in again.
  TaskAreasStoodIn::EnterAreasStoodIn(GetWorld(), task);
}

// The key shows as the player reaches home, seconds before the task to find it is
// given; a quick player who took it meanwhile must not be left looking for it.
void IntroGameManager::CountKeyTakenEarly(TaskManager& tasks, const TaskItem& task) const {
  if (task.ID != Constants::TASK_INTRO_FIND_KEY) return;
  const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (hero && !hero->Keys_Grabbed.empty()) tasks.CheckTaskByName(task.ObjectiveName);
}
