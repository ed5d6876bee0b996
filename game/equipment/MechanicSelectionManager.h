// MechanicSelectionManager: the tool panel (Tab, or the touch HUD's tool
// button). It switches the hands between the free hand, the hammer (which opens
// the inventory window to build from), the wrench and the broom. The HUD hears
// it through events: the inventory window to open or close, and the stored food
// and drink changed (the HUD keeps their list).
// Scenes, saves and the design bind its names as spelled (Toogle_Panel_MechanicSelection): do not "fix" them.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

class MechanicSelectionManager : public engine::Component {
 public:
  static inline engine::Ref<MechanicSelectionManager> Instance;  // set at creation
  static inline engine::Event<bool> OnInventoryWindow;           // true: open it to build from
  static inline engine::Event<> OnFoodDrinkChanged;

  engine::Ref<engine::SceneObject> Panel_MechanicSelection;
  engine::Ref<engine::SceneObject> Button_Free;  // each with a "Highlight" child
  engine::Ref<engine::SceneObject> Button_Build;
  engine::Ref<engine::SceneObject> Button_Fix;
  engine::Ref<engine::SceneObject> Button_Clean;

  static void Describe(engine::ClassBuilder<MechanicSelectionManager>& c);

  void Awake() override;
  void OnDestroy() override;

  // Without an argument the panel opens or closes; a forced close only closes.
  void Toogle_Panel_MechanicSelection();
  void Toogle_Panel_MechanicSelection(bool Forceclose);
  void Toogle_Panel_MechanicSelectionForSure();
  void Click_Select_Mechanic(int i);
  void Update_FoodDrinkList();

  bool IsOpen() const { return Panel_MechanicSelection && Panel_MechanicSelection->ActiveSelf(); }

 private:
  void Open();
  void Close();
  void LockPointerOnPC();
  void DimTheButtons();
};
