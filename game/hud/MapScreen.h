// The full-screen map: its own camera looking down on the level, shown in place
// of the player's view (the player and the look stand still meanwhile).
#pragma once

class GameCanvas;

class MapScreen {
 public:
  explicit MapScreen(GameCanvas& canvas) : _canvas(canvas) {}

  bool IsOpen() const;
  void Toggle();
  // Escape closes the map but leaves the pointer as it is.
  void CloseKeepingThePointer();
  // The caption of the map button: with its key on desktop controls.
  void ShowCaption(bool mobile);

 private:
  void Close(bool lockPointer);
  void Open();

  GameCanvas& _canvas;
};
