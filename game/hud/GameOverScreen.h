// GameOverScreen: the game-over sequence, a HUD component of its own. It hears
// the player die or be caught: the look stops at once, and after a delay the game
// clock stops and the game-over panel replaces the game's HUD.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class GameOverScreen : public engine::Component {
 public:
  static constexpr int DELAY_SECONDS = 4;  // game time before the panel shows

  engine::Ref<engine::SceneObject> Panel_GameOver;
  engine::Ref<engine::SceneObject> Panel_GameUI;  // the game's HUD, replaced by the panel

  static void Describe(engine::ClassBuilder<GameOverScreen>& c);

  void Awake() override;

  bool IsGameOver() const { return _gameOver; }
  void Show();

 private:
  bool _gameOver = false;
};
