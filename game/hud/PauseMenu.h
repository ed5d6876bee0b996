// PauseMenu: the pause menu and its settings panel, a HUD component of its own:
// stopping and resuming the game clock, the player and the pointer, and the ways
// out (restart, main menu, quit). It owns the widgets it switches.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Panel_Pause;
  engine::Ref<engine::SceneObject> Panel_Settings;
  engine::Ref<engine::SceneObject> Panel_GameUI;  // the game's HUD, hidden behind the menu

  static void Describe(engine::ClassBuilder<PauseMenu>& c);

  bool IsPaused() const { return _paused; }
  void Toggle();
  void Pause();
  void Continue();
  void OpenSettings();
  void CloseSettings();  // back to the pause menu
  void CloseSettingsAndContinue();
  void Restart();
  void BackToMainMenu();
  void Quit();

 private:
  bool _paused = false;
};
