// The note reader: a note's text over a paper panel, in place of the game's HUD,
// with the player stopped while reading.
#pragma once

#include <string>

class GameCanvas;

class NoteReader {
 public:
  static constexpr double OPEN_DELAY_SECONDS = 0.25;  // lets the interaction that opened it finish

  explicit NoteReader(GameCanvas& canvas) : _canvas(canvas) {}

  bool IsOpen() const;
  void Show(const std::string& text);
  void Hide();
  // The note button: hides the HUD and stops the player.
  void HideTheGameUI();

 private:
  void SetText(const std::string& text);

  GameCanvas& _canvas;
};
