#include "game/hud/AchievementsButton.h"

#include "engine/core/Log.h"
#include "game/services/AchievementsController.h"

void AchievementsButton::Open() {
  AchievementsController* achievements = AchievementsController::InstanceFor("AchievementsButton.Open");
  if (!achievements) return;
  engine::SceneObject* grid = achievements->achievementItemGrid.Get();
  engine::Transform* window = grid ? grid->GetTransform().Parent() : nullptr;
  if (!window) {
    engine::Log::Error("AchievementsButton on '", Name(), "': the achievements controller '", achievements->Name(),
                       "' has no achievementItemGrid inside a window");
    return;
  }
  window->Object().SetActive(true);
  achievements->ShowUI();
}

void AchievementsButton::Describe(engine::ClassBuilder<AchievementsButton>& c) {
  c.Method("Open", &AchievementsButton::Open);
}
