// Full-screen effects over the game's view: the blood of a hurt and the blink
// of the eyes (the opening of a day).
#pragma once

class GameCanvas;

class ScreenEffects {
 public:
  static constexpr double BLOOD_SECONDS = 1;

  explicit ScreenEffects(GameCanvas& canvas) : _canvas(canvas) {}

  void ShowBlood();
  void Blink();
  // Shows the blink overlay and plays it: the eyes open.
  void OpenTheEyes();

 private:
  GameCanvas& _canvas;
};
