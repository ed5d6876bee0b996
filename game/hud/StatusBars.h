// The health, stamina, hunger and thirst bars, filled from the player's vital
// signs, and which of them the scene's rules show at all.
#pragma once

#include "game/core/Vital.h"

class GameCanvas;

class StatusBars {
 public:
  explicit StatusBars(GameCanvas& canvas) : _canvas(canvas) {}

  // Hunger and thirst bars only where they run; the food section only if either does.
  void ShowTheRunningBars();
  void Update(Vital vital);

 private:
  GameCanvas& _canvas;
};
