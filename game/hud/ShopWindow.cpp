#include "game/hud/ShopWindow.h"

#include "engine/core/Log.h"
#include "game/core/AdvancedGameManager.h"
#include "game/equipment/InventoryManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

namespace {

InventoryManager* Inventory(const char* caller) {
  InventoryManager* inventory = InventoryManager::Instance.Get();
  if (!inventory)
    engine::Log::Error("GameCanvas.", caller, ": no InventoryManager in this scene; the window stays empty");
  return inventory;
}

}  // namespace

void ShopWindow::ShowShop() {
  if (_canvas.Panel_Inventory) _canvas.Panel_Inventory->SetActive(true);
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::InSellerList;
  hud::EnableMovement(false);
  if (InventoryManager* inventory = Inventory("Show_Panel_SellerShop")) inventory->LoadAllObjects();
  _canvas.isPaused = true;
  if (!hud::IsMobile()) hud::PointerFree();
  hud::EnableCamera(false);
}

void ShopWindow::HideShop() {
  if (_canvas.Panel_Inventory) _canvas.Panel_Inventory->SetActive(false);
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::Free;
  hud::EnableMovement(true);
  if (HeroPlayerScript* hero = hud::Hero("Hide_Panel_SellerShop")) hero->ActivatePlayer();
  hud::EnableCamera(true);
  _canvas.isPaused = false;
  if (!hud::IsMobile()) hud::PointerLocked();
}

void ShopWindow::ShowInventory() {
  if (_canvas.Panel_Inventory) _canvas.Panel_Inventory->SetActive(true);
  if (InventoryManager* inventory = Inventory("Show_Inventory")) inventory->LoadMyInventory();
}

void ShopWindow::HideInventory() {
  if (_canvas.Panel_Inventory) _canvas.Panel_Inventory->SetActive(false);
}
