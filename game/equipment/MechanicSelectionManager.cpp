#include "game/equipment/MechanicSelectionManager.h"

#include "engine/core/Log.h"
#include "game/core/AdvancedGameManager.h"
#include "game/equipment/InventoryManager.h"
#include "game/inventory/PanelInventoryTabsSelector.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/PlayerControls.h"

void MechanicSelectionManager::Describe(engine::ClassBuilder<MechanicSelectionManager>& c) {
  // Both overloads of the toggle are registered under one name; the casts are needed because the
  // address of an overloaded method is ambiguous without a target type.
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
  // Clears the shared reference only if it still points here, so destroying an older panel does
  // not erase a newer one that has already run Awake.
  if (Instance.Get() == this) Instance = nullptr;
}

void MechanicSelectionManager::LockPointerOnPC() {
  if (!controls::IsMobile()) controls::PointerLocked();
}

void MechanicSelectionManager::DimTheButtons() {
  for (const auto* button : {&Button_Free, &Button_Build, &Button_Fix, &Button_Clean})
    PanelInventoryTabsSelector::SetHighlight(button->Get(), false);
}

// Also sends false to the inventory window, so it closes a window that the Build choice opened. It
// leaves the pointer and CurrentMode to its callers.
void MechanicSelectionManager::Close() {
  if (Panel_MechanicSelection) Panel_MechanicSelection->SetActive(false);
  OnInventoryWindow.Invoke(false);
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->ActivatePlayer();
  controls::EnableCamera(true);
}

void MechanicSelectionManager::Open() {
  // Ends a placement in progress before the panel takes over the input.
  if (InventoryManager* inventory = InventoryManager::Instance.Get()) inventory->CancelLocating();
  if (Panel_MechanicSelection)
    Panel_MechanicSelection->SetActive(true);
  else
    engine::Log::Error("MechanicSelectionManager on '", Object().Name(), "': Panel_MechanicSelection is not set");
  // These steps run even when the panel object is missing, so the mode is still recorded and the
  // next toggle takes the closing path.
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
  if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get())
    manager->CurrentMode = Mode::InMechanicSelecting;
  controls::EnableCamera(false);
  if (!controls::IsMobile()) controls::PointerFree();
}

void MechanicSelectionManager::Toogle_Panel_MechanicSelection() {
  Update_FoodDrinkList();
  AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  // Without a manager there is no mode to read, so each call takes the opening path.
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
  // The argument false never opens anything; it only refreshes the food list and dims the buttons.
  if (Forceclose && IsOpen()) {
    Close();
    LockPointerOnPC();
  }
  DimTheButtons();
}

// Closes without asking IsOpen, so the player and camera are given back and the inventory window
// is told to close even if the panel is already hidden.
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
  // Choices 1, 3 and 4 rely on the panel having been opened by Open: the mode is then
  // InMechanicSelecting and the toggle closes it. Other numbers do nothing.
  switch (i) {
    case 1:
      hand(Hand_Type::Free);
      Toogle_Panel_MechanicSelection();
      break;
    case 2:
      hand(Hand_Type::Build);
      // Hides the panel directly instead of calling Close, which would reactivate the player and
      // camera and send false to the very window about to open. The mode stays as it is, so a
      // later toggle still goes through Close.
      if (Panel_MechanicSelection) Panel_MechanicSelection->SetActive(false);
      if (OnInventoryWindow.Count() == 0)
        engine::Log::Error("MechanicSelectionManager: no HUD in this scene; the inventory window cannot open");
      OnInventoryWindow.Invoke(true);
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

void MechanicSelectionManager::Update_FoodDrinkList() { OnFoodDrinkChanged.Invoke(); }
