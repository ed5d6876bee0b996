// The pause menu and its settings panel: stopping and resuming the game clock,
// the player and the pointer, and the ways out (restart, main menu, quit).
#pragma once

class GameCanvas;

class PauseMenu {
 public:
  explicit PauseMenu(GameCanvas& canvas) : _canvas(canvas) {}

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
  GameCanvas& _canvas;
};
