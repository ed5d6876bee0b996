// GameCanvas: the play scene's heads-up display. It holds the widgets that the
// scene assigns and hands each operation to the panel it belongs to (pause, map,
// warnings, hints, counters, bars, notes, shop window, screen effects); it keeps
// the desktop shortcuts. It listens to the economy's and the player's change
// events; other subsystems never build HUD elements: they call these operations.
// Scenes, saves and the design bind its names as spelled (ToogleMap, Show_RepareHint, Show_Warning_Not,
// Click_BacktoMenu): do not "fix" them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

  engine::Ref<engine::Image> image_Blinking;
  engine::Ref<engine::Image> Button_Build;
  engine::Ref<engine::Image> Button_Rotate;
  std::string Sprite_Touch;
  engine::Ref<engine::SceneObject> Panel_WarningPanel;
  int layerMaskForInteract = 0;
  engine::Ref<engine::SceneObject> Panel_GameUI;
  engine::Ref<engine::SceneObject> Panel_Pause;
  engine::Ref<engine::SceneObject> Panel_Settings;
  engine::Ref<engine::SceneObject> Panel_Inventory;
  engine::Ref<engine::SceneObject> Panel_Note;
  engine::Ref<engine::SceneObject> Panel_Note_Text;
  engine::Ref<engine::SceneObject> Panel_GameOver;
  engine::Ref<engine::SceneObject> Cooking_Game_Panel;
  engine::Ref<engine::Button> Cooking_Game_Start_button;
  engine::Ref<engine::Image> Image_Sprite_Blood;
  engine::Ref<engine::Image> Image_Health;
  engine::Ref<engine::Image> Image_Stamina;
  engine::Ref<engine::Image> Image_Hungriness;
  engine::Ref<engine::SceneObject> Panel_Hungriness;
  engine::Ref<engine::Image> Image_Thirst;
  engine::Ref<engine::SceneObject> Panel_Thirst;
  engine::Ref<engine::Text> Text_Info;
  engine::Ref<engine::SceneObject> LastClickedArea;
  engine::Ref<engine::Component> CurrentNote;  // the note being read
  bool isGameOver = false;
  bool isPaused = false;
  engine::Ref<engine::SceneObject> Crosshair;
  engine::Ref<engine::SceneObject> CrosshairFilled;
  engine::Ref<engine::SceneObject> Panel_FoodDrink;
  engine::Ref<engine::SceneObject> Container_FoodDrink;
  engine::TemplateRef Item_FoodDrink;  // one food or drink entry
  engine::Ref<engine::Text> Text_Money;
  engine::Ref<engine::Text> Text_Energy;
  engine::Ref<engine::Text> Text_RepairHint;
  engine::Ref<engine::Text> Text_GrabHint;
  std::vector<engine::Ref<engine::SceneObject>> Panels_Mobile;
  engine::Ref<engine::SceneObject> Button_Interact;
  engine::Ref<engine::Text> Text_Map;
  float lastTabClick = 0;
  engine::Ref<engine::SceneObject> MapPanel;
  engine::Ref<engine::SceneObject> MapPanelCamera;
  engine::Ref<engine::SceneObject> Panel_SpendGetNotification;
  engine::Ref<engine::Text> Text_SpendGetNotification;
  engine::Ref<engine::SceneObject> Panel_SpendEnergyNotification;
  engine::Ref<engine::Text> Text_SpendEnergyNotification;
  engine::RoutineId i = 0;  // the warning panel's running auto-close routine
  engine::Color color_positive{0.2f, 0.7f, 0.3f, 0.9f};
  engine::Color color_negative{0.8f, 0.2f, 0.2f, 0.9f};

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

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<GameCanvas>& c);

 private:
  bool BackPressed(Mode mode) const;
  void TellIfProgressIsNotSaved();
  void ListenToTheGame();
  void ListenToTheWorld();
  void ShowAimHighlight(bool shown);
  void ShowCrosshair();
  void ToggleToolPanel();

  PauseMenu _pause{*this};
  GameOverScreen _gameOver{*this};
  MapScreen _map{*this};
  WarningPanel _warning{*this};
  HintLines _hints{*this};
  MoneyCounters _counters{*this};
  StatusBars _bars{*this};
  NoteReader _note{*this};
  ShopWindow _shop{*this};
  ScreenEffects _effects{*this};
  FoodDrinkList _foodDrink{*this};
};
