// Full-screen effects over the game's view: the blood of a hurt and the blink
// of the eyes (the opening of a day).
#pragma once

#include <string>

class GameCanvas;

class ScreenEffects {
 public:
  static constexpr double BLOOD_SECONDS = 1;

  explicit ScreenEffects(GameCanvas& canvas) : _canvas(canvas) {}

  void ShowBlood();
  void Blink();
  // Plays one clip of the blink overlay: the eyes closing or opening around a sleep.
  void PlayBlink(const std::string& clip);
  // Shows the blink overlay and plays it: the eyes open.
  void OpenTheEyes();

 private:
  GameCanvas& _canvas;
};
