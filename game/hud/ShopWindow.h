// The window that the seller's shop and the player's own inventory share: the
// player and the look stop while the shop is open, but time runs on.
#pragma once

class GameCanvas;

class ShopWindow {
 public:
  explicit ShopWindow(GameCanvas& canvas) : _canvas(canvas) {}

  void ShowShop();
  void HideShop();
  void ShowInventory();
  void HideInventory();

 private:
  GameCanvas& _canvas;
};
