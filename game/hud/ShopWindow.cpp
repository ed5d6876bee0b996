#include "game/hud/ShopWindow.h"

#include "engine/core/Log.h"
#include "game/core/AdvancedGameManager.h"
#include "game/equipment/InventoryManager.h"
#include "game/hud/HudLinks.h"
#include "game/inventory/SellerScript.h"
#include "game/player/HeroPlayerScript.h"

namespace {

InventoryManager* Inventory(const char* caller) {
  InventoryManager* inventory = InventoryManager::Instance.Get();
  if (!inventory)
    engine::Log::Error("ShopWindow.", caller, ": no InventoryManager in this scene; the window stays empty");
  return inventory;
}

}  // namespace

void ShopWindow::Describe(engine::ClassBuilder<ShopWindow>& c) {
  c.Field("Panel_Inventory", &ShopWindow::Panel_Inventory).State("isShopOpen", &ShopWindow::IsShopOpen);
}

void ShopWindow::Awake() {
  SellerScript::OnShopOpened.Subscribe(this, [this] { ShowShop(); });
  SellerScript::OnShopLeft.Subscribe(this, [this] { HideShop(); });
  InventoryManager::OnLocatingStarted.Subscribe(this, [this] { HideShop(); });
}

void ShopWindow::ShowShop() {
  hud::Show(Panel_Inventory.Get(), true);
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::InSellerList;
  hud::EnableMovement(false);
  if (InventoryManager* inventory = Inventory("Show_Panel_SellerShop")) inventory->LoadAllObjects();
  _shopOpen = true;
  if (!hud::IsMobile()) hud::PointerFree();
  hud::EnableCamera(false);
}

void ShopWindow::HideShop() {
  hud::Show(Panel_Inventory.Get(), false);
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::Free;
  hud::EnableMovement(true);
  if (HeroPlayerScript* hero = hud::Hero("Hide_Panel_SellerShop")) hero->ActivatePlayer();
  hud::EnableCamera(true);
  _shopOpen = false;
  if (!hud::IsMobile()) hud::PointerLocked();
}

void ShopWindow::ShowInventory() {
  hud::Show(Panel_Inventory.Get(), true);
  if (InventoryManager* inventory = Inventory("Show_Inventory")) inventory->LoadMyInventory();
}

void ShopWindow::HideInventory() { hud::Show(Panel_Inventory.Get(), false); }
