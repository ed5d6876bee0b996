// ShopWindow: the window that the seller's shop and the player's own inventory
// share, a HUD component of its own. It hears the seller open and leave the shop;
// the player and the look stop while the shop is open, but time runs on.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ShopWindow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Panel_Inventory;

  static void Describe(engine::ClassBuilder<ShopWindow>& c);

  void Awake() override;

  bool IsShopOpen() const { return _shopOpen; }
  void ShowShop();
  void HideShop();
  void ShowInventory();
  void HideInventory();

 private:
  bool _shopOpen = false;
};
