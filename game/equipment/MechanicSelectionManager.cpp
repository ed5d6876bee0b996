#include "game/equipment/MechanicSelectionManager.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/core/AdvancedGameManager.h"
#include "game/equipment/FoodDrinkConsume.h"
#include "game/equipment/TemplateCopies.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/interaction/HeroPlayerScript.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/PanelInventoryTabsSelector.h"
#include "game/player/FPSHandRotator.h"

void MechanicSelectionManager::Describe(engine::ClassBuilder<MechanicSelectionManager>& c) {
  c.Field("Panel_MechanicSelection", &MechanicSelectionManager::Panel_MechanicSelection)
      .Field("Button_Free", &MechanicSelectionManager::Button_Free)
      .Field("Button_Build", &MechanicSelectionManager::Button_Build)
      .Field("Button_Fix", &MechanicSelectionManager::Button_Fix)
      .Field("Button_Clean", &MechanicSelectionManager::Button_Clean)
      .Method("Toogle_Panel_MechanicSelection", static_cast<void (MechanicSelectionManager::*)()>(
                                                    &MechanicSelectionManager::Toogle_Panel_MechanicSelection))
      .Method("Toogle_Panel_MechanicSelection", static_cast<void (MechanicSelectionManager::*)(bool)>(
                                                    &MechanicSelectionManager::Toogle_Panel_MechanicSelection))
      .Method("Toogle_Panel_MechanicSelectionForSure", &MechanicSelectionManager::Toogle_Panel_MechanicSelectionForSure)
      .Method("Click_Select_Mechanic", &MechanicSelectionManager::Click_Select_Mechanic)
      .Method("Update_FoodDrinkList", &MechanicSelectionManager::Update_FoodDrinkList);
}

void MechanicSelectionManager::Awake() { Instance = this; }

void MechanicSelectionManager::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void MechanicSelectionManager::LockPointerOnPC() {
  if (!hud::IsMobile()) hud::PointerLocked();
}

void MechanicSelectionManager::DimTheButtons() {
  for (const auto* button : {&Button_Free, &Button_Build, &Button_Fix, &Button_Clean})
    PanelInventoryTabsSelector::SetHighlight(button->Get(), false);
}

void MechanicSelectionManager::Close() {
  if (Panel_MechanicSelection) Panel_MechanicSelection->SetActive(false);
  if (GameCanvas* canvas = GameCanvas::Instance.Get(); canvas && canvas->Panel_Inventory)
    canvas->Panel_Inventory->SetActive(false);
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->ActivatePlayer();
  hud::EnableCamera(true);
}

void MechanicSelectionManager::Open() {
  if (InventoryManager* inventory = InventoryManager::Instance.Get()) inventory->CancelLocating();
  if (Panel_MechanicSelection)
    Panel_MechanicSelection->SetActive(true);
  else
    engine::Log::Error("MechanicSelectionManager on '", Object().Name(), "': Panel_MechanicSelection is not set");
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::InMechanicSelecting;
  hud::EnableCamera(false);
  if (!hud::IsMobile()) hud::PointerFree();
}

void MechanicSelectionManager::Toogle_Panel_MechanicSelection() {
  Update_FoodDrinkList();
  AdvancedGameManager* manager = hud::Manager();
  if (manager && manager->CurrentMode == Mode::InMechanicSelecting) {
    Close();
    LockPointerOnPC();
    manager->CurrentMode = Mode::Free;
  } else {
    Open();
  }
  DimTheButtons();
}

void MechanicSelectionManager::Toogle_Panel_MechanicSelection(bool Forceclose) {
  Update_FoodDrinkList();
  if (Forceclose && IsOpen()) {
    Close();
    LockPointerOnPC();
  }
  DimTheButtons();
}

void MechanicSelectionManager::Toogle_Panel_MechanicSelectionForSure() {
  Close();
  LockPointerOnPC();
  DimTheButtons();
}

void MechanicSelectionManager::Click_Select_Mechanic(int i) {
  FPSHandRotator* hands = FPSHandRotator::Instance.Get();
  auto hand = [hands](Hand_Type type) {
    if (hands)
      hands->Switch_Hand(type);
    else
      engine::Log::Error("MechanicSelectionManager: no FPSHandRotator in this scene; the hands stay as they are");
  };
  switch (i) {
    case 1:
      hand(Hand_Type::Free);
      Toogle_Panel_MechanicSelection();
      break;
    case 2:
      hand(Hand_Type::Build);
      if (Panel_MechanicSelection) Panel_MechanicSelection->SetActive(false);
      if (GameCanvas* canvas = GameCanvas::Instance.Get())
        canvas->Show_Inventory();
      else
        engine::Log::Error("MechanicSelectionManager: no GameCanvas; the inventory window cannot open");
      break;
    case 3:
      hand(Hand_Type::Repair);
      Toogle_Panel_MechanicSelection();
      break;
    case 4:
      hand(Hand_Type::Clean);
      Toogle_Panel_MechanicSelection();
      break;
    default:
      break;
  }
}

void MechanicSelectionManager::Update_FoodDrinkList() {
  const AdvancedGameManager* manager = hud::Manager();
  if (!manager || !(manager->HungrinessActive || manager->ThirstActive)) return;
  GameCanvas* canvas = GameCanvas::Instance.Get();
  engine::SceneObject* container = canvas ? canvas->Container_FoodDrink.Get() : nullptr;
  const InventoryManager* inventory = InventoryManager::Instance.Get();
  if (!container || !inventory) {
    engine::Log::Error(
        "MechanicSelectionManager: ", container ? "no InventoryManager" : "no Container_FoodDrink on the HUD",
        "; the food and drink list is not rebuilt");
    return;
  }
  engine::World& world = GetWorld();
  for (engine::Transform* child : container->GetTransform().Children()) world.Destroy(&child->Object());
  for (const engine::TemplateRef& food : inventory->FoodAndDrinks) {
    const engine::SceneObject* item = TemplateCopies::Find(food.path);
    const ItemScript* script = item ? item->GetComponent<ItemScript>() : nullptr;
    if (!script) continue;
    const int portions = engine::SettingsStore::Main().GetInt(ItemScript::STORAGE_PREFIX + script->Name);
    if (portions <= 0) continue;
    engine::SceneObject* entryObject = world.Instantiate(canvas->Item_FoodDrink, container);
    FoodDrinkConsume* entry = entryObject ? entryObject->GetComponent<FoodDrinkConsume>() : nullptr;
    if (!entry) continue;
    if (const FoodScript* eat = item->GetComponent<FoodScript>())
      entry->Assign(eat->Sprite, script->Name, portions);
    else if (const DrinkScript* drink = item->GetComponent<DrinkScript>())
      entry->Assign(drink->Sprite, script->Name, portions);
  }
}
