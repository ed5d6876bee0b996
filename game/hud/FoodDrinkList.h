// The list of stored food and drink beside the tool panel: one entry per kind
// with portions left, rebuilt when the tool panel says the stores changed, and
// only where the scene counts hunger or thirst.
#pragma once

class GameCanvas;

class FoodDrinkList {
 public:
  explicit FoodDrinkList(GameCanvas& canvas) : _canvas(canvas) {}

  void Rebuild();

 private:
  GameCanvas& _canvas;
};
