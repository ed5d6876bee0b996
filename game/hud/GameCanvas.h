// GameCanvas: the play scene's heads-up display. Its panels are components of
// their own on the HUD's objects (pause, game over, map, warnings, hints,
// counters, bars, notes, shop window, screen effects, the food list), each owning
// its widgets and hearing the events that concern it; the canvas keeps the
// operations the scenes and other subsystems call, each handed to a panel, and
// what is truly its own: the game's HUD as a whole, the crosshair, the phone
// panels, the cooking prompt and the desktop shortcuts.
// Scenes, saves and the design bind its names as spelled (ToogleMap, Show_RepareHint, Show_Warning_Not,
// Click_BacktoMenu): do not "fix" them.
#pragma once

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerModes.h"
#include "game/hud/FoodDrinkList.h"
#include "game/hud/GameOverScreen.h"
#include "game/hud/HintLines.h"
#include "game/hud/MapScreen.h"
#include "game/hud/MoneyCounters.h"
#include "game/hud/NoteReader.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/ScreenEffects.h"
#include "game/hud/ShopWindow.h"
#include "game/hud/StatusBars.h"
#include "game/hud/WarningPanel.h"

class GameCanvas : public engine::Component {
 public:
  // The canvas of the current scene: the last one created.
  static inline engine::Ref<GameCanvas> Instance;

  // The panels; a scene without one (the mini house has no map) skips its operations.
  engine::Ref<PauseMenu> pauseMenu;
  engine::Ref<GameOverScreen> gameOverScreen;
  engine::Ref<MapScreen> mapScreen;
  engine::Ref<WarningPanel> warningPanel;
  engine::Ref<HintLines> hintLines;
  engine::Ref<MoneyCounters> moneyCounters;
  engine::Ref<StatusBars> statusBars;
  engine::Ref<NoteReader> noteReader;
  engine::Ref<ShopWindow> shopWindow;
  engine::Ref<ScreenEffects> screenEffects;
  engine::Ref<FoodDrinkList> foodDrinkList;

  engine::Ref<engine::SceneObject> Panel_GameUI;  // the game's HUD, hidden under a console game
  engine::Ref<engine::SceneObject> Crosshair;
  engine::Ref<engine::SceneObject> CrosshairFilled;  // shown while the aim rests on something to use
  std::vector<engine::Ref<engine::SceneObject>> Panels_Mobile;
  engine::Ref<engine::Image> Button_Build;  // the placing buttons, drawn for touch on phones
  engine::Ref<engine::Image> Button_Rotate;
  std::string Sprite_Touch;
  engine::Ref<engine::SceneObject> Cooking_Game_Panel;
  engine::Ref<engine::Button> Cooking_Game_Start_button;
  int layerMaskForInteract = 0;
  float lastTabClick = 0;  // game time, seconds

  // Called by other subsystems.
  void UpdateStatus();
  void Show_SpendGet(int amount);
  void Show_SpendEnergy(int amount);
  void UpdateHealth();
  void UpdateStamina();
  void UpdateHungerUI();
  void UpdateThirstUI();
  void ShowWarningPanel(const std::string& text, bool isPositive);
  void Show_Warning_Not(const std::string& textID, bool isPositive);
  void Hide_Warning_Not();
  // This call and Hide_Warning act on the current canvas, whereas ShowHint and the grab and repair
  // hints act on the canvas they are called on.
  void Show_WarningShort(const std::string& message);
  void Hide_Warning();
  void Show_Warning(engine::Component* item, const std::string& message);
  void ShowHint(const std::string& text);
  void Show_GrabbingHint();
  void Hide_GrabbingHint();
  void Show_RepareHint();
  void Hide_RepareHint();
  void Show_Note(const std::string& text);
  void Hide_Note();
  void Show_Blood_Effect();
  void Blink();
  void Show_GameOverPanel();
  void Show_GameUI();
  void Hide_GameUI();
  void Show_Panel_SellerShop();
  void Hide_Panel_SellerShop();
  void Show_Inventory();
  void Hide_Inventory();
  // Opens the cooking prompt; it does not start the cooking game or take any energy.
  void Show_CookingGameWarning();
  void SetCurrentLanguage(const std::string& language);

  // Bound to on-screen controls.
  void Click_ButtonPause();
  void Click_Pause();
  void Click_Continue();
  void Click_Settings();
  void Click_Close_Settings();
  void CloseSettings();
  void Click_ShowNote();
  void Click_Tab();
  void ToogleMap();
  void Click_Restart();
  void BackToMainMenu();
  void Click_BacktoMenu();

  // The pause menu or the seller's shop holds the game; the game is over.
  bool IsPaused() const;
  bool IsGameOver() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<GameCanvas>& c);

 private:
  // Calls `step` on the panel, or logs the operation skipped when the scene set none.
  template <class Panel, class... Parameters, class... Arguments>
  void Forward(const engine::Ref<Panel>& panel, const char* operation, void (Panel::*step)(Parameters...),
               Arguments&&... arguments) const {
    if (Panel* found = panel.Get())
      (found->*step)(std::forward<Arguments>(arguments)...);
    else
      ReportMissing(typeid(Panel), operation);
  }
  void ReportMissing(const std::type_info& panel, const char* operation) const;

  bool BackPressed(Mode mode) const;
  void ListenToTheGame();
  void ShowAimHighlight(bool shown);
  void ShowCrosshair();
  void ShowThePhonePanels();
  void ToggleToolPanel();
  void FollowTheEnergyOnTheCookingStart();
};
