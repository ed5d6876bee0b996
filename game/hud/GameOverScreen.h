// The game-over sequence: the look stops at once, and after a delay the game
// clock stops and the game-over panel replaces the game's HUD.
#pragma once

class GameCanvas;

class GameOverScreen {
 public:
  static constexpr int DELAY_SECONDS = 4;  // game time before the panel shows

  explicit GameOverScreen(GameCanvas& canvas) : _canvas(canvas) {}

  void Show();

 private:
  GameCanvas& _canvas;
};
