/*
 * Pressing the button looks up the achievements controller, opens the window around its grid and
 * remembers that window, so that disabling the button closes the same one again.
 */
#include "game/hud/AchievementsButton.h"

#include "engine/core/Log.h"
#include "game/services/AchievementsController.h"

void AchievementsButton::Open() {
  AchievementsController* achievements = AchievementsController::InstanceFor("AchievementsButton.Open");
  if (!achievements) return;
  engine::SceneObject* grid = achievements->achievementItemGrid.Get();
  // A grid without a parent gives no window and ends in the same error as a missing grid.
  engine::Transform* window = grid ? grid->GetTransform().Parent() : nullptr;
  if (!window) {
    engine::Log::Error("AchievementsButton on '", Name(), "': the achievements controller '", achievements->Name(),
                       "' has no achievementItemGrid inside a window");
    return;
  }
  window->Object().SetActive(true);
  _openedWindow = &window->Object();
  achievements->ShowUI();
}

void AchievementsButton::OnDisable() {
  // Left open over the resumed game, with the pointer locked, it could not be closed.
  if (engine::SceneObject* window = _openedWindow.Get()) window->SetActive(false);
  // Forgotten here, so a later disable without a new Open leaves the window alone.
  _openedWindow = nullptr;
}

void AchievementsButton::Describe(engine::ClassBuilder<AchievementsButton>& c) {
  c.State("_openedWindow", &AchievementsButton::_openedWindow).Method("Open", &AchievementsButton::Open);
}
