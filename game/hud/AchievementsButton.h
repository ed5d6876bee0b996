// AchievementsButton: the pause menu's way into the achievements window. The
// window belongs to the services that outlive the scene, so the button finds
// them when pressed instead of pointing at them from the scene's file. The window
// closes with the pause menu (Escape resumes the game under it).
#pragma once

#include "engine/core/ClassRegistry.h"

class AchievementsButton : public engine::Component {
 public:
  // Shows the window (the parent of the achievements' grid) filled afresh.
  void Open();

  void OnDisable() override;

  static void Describe(engine::ClassBuilder<AchievementsButton>& c);

 private:
  engine::Ref<engine::SceneObject> _openedWindow;
};
