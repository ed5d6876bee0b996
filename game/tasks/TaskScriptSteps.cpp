#include "game/tasks/TaskScriptSteps.h"

#include "engine/core/Log.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/services/AchievementsController.h"
#include "game/tasks/ATaskScript.h"

namespace TaskScriptSteps {

void SetPlayerCanMove(bool canMove) {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  // A missing hero and a hero without a controller both end as nullptr, so one check covers the
  // two.
  FirstPersonController* controller = hero ? hero->firstPersonController.Get() : nullptr;
  if (controller)
    controller->SetCanMove(canMove);
  else
    engine::Log::Error(
        "Task script: no HeroPlayerScript with a firstPersonController; the player's movement is not switched");
}

void Unlock(const std::string& achievement) {
  if (AchievementsController* achievements = AchievementsController::InstanceFor("Task script"))
    achievements->UnlockSingleAchievement(achievement);
}

void SetActive(const ATaskScript& script, engine::SceneObject* object, const char* field, bool active) {
  if (object)
    object->SetActive(active);
  else
    engine::Log::Error(script.ClassName(), " on '", script.Name(), "': ", field, " is not set; skipped");
}

}  // namespace TaskScriptSteps
