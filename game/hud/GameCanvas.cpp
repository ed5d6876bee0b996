#include "game/hud/GameCanvas.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Localization.h"
#include "engine/ui/OrientationNotice.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/Constants.h"
#include "game/core/GameActions.h"
#include "game/core/PlayerNotices.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/hud/HudLinks.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/NoteScript.h"
#include "game/inventory/PlayerCameraLook.h"
#include "game/inventory/SellerScript.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/services/AnalyticManager.h"
#include "game/settings/ControlsPage.h"

using engine::Input;

namespace {

// A window that loses the focus pauses a game in play; a menu, an interstitial or the game
// over (time scale 0), a rewarded video (its input gate) and the console or the map (the
// look held) already keep the player waiting.
bool PlayingWhenFocusLost(const GameCanvas& canvas, Mode mode) {
  if (canvas.isPaused || canvas.isGameOver || engine::Time::Scale() <= 0 || mode != Mode::Free) return false;
  if (engine::InputGate::IsHeld()) return false;
  const CameraScript* camera = CameraScript::Instance.Get();
  return !camera || camera->IsActiveAndEnabled();
}

}  // namespace

void GameCanvas::Awake() {
  Instance = this;
  ListenToTheGame();
}

// The game never calls the HUD to redraw: it raises its events, and every
// canvas alive hears them (the subscriptions end with the canvas).
void GameCanvas::ListenToTheGame() {
  AdvancedGameManager::OnMoneyChanged.Subscribe(this, [this](int amount) {
    UpdateStatus();
    Show_SpendGet(amount);
  });
  AdvancedGameManager::OnEnergyChanged.Subscribe(this, [this](int amount) {
    UpdateStatus();
    Show_SpendEnergy(amount);
    FollowTheEnergyOnTheCookingStart();
  });
  AdvancedGameManager::OnDayStarted.Subscribe(this, [this] { _effects.OpenTheEyes(); });
  HeroPlayerScript::OnVitalsChanged.Subscribe(this, [this](Vital vital) { _bars.Update(vital); });
  HeroPlayerScript::OnHurt.Subscribe(this, [this] { Show_Blood_Effect(); });
  HeroPlayerScript::OnDied.Subscribe(this, [this] { Show_GameOverPanel(); });
  HeroPlayerScript::OnCaught.Subscribe(this, [this] {
    Hide_GameUI();
    Show_GameOverPanel();
  });
  ListenToTheWorld();
}

// What the player's aim, the items, the doors, the trade and the tool panel have to say.
void GameCanvas::ListenToTheWorld() {
  PlayerNotices::OnWarning.Subscribe(
      this, [this](const std::string& text, bool isPositive) { ShowWarningPanel(text, isPositive); });
  PlayerNotices::OnShortMessage.Subscribe(this, [this](const std::string& text) { Show_WarningShort(text); });
  PlayerNotices::OnShortMessageCleared.Subscribe(this, [this] { Hide_Warning(); });
  HeroPlayerScript::OnAimHighlight.Subscribe(this, [this](bool shown) { ShowAimHighlight(shown); });
  // A keeper is no item to aim at, but a phone needs the button to hand it what it takes.
  PlayerCameraLook::OnKeeperOffered.Subscribe(this, [this](bool offered) {
    _hints.OfferKeeper(offered);
    // An item the aim still rests on keeps the button.
    const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    if (!offered && hero && hero->InteractableObject.Get()) _hints.ShowInteractButton();
  });
  HeroPlayerScript::OnGrabHint.Subscribe(this,
                                         [this](bool shown) { shown ? Show_GrabbingHint() : Hide_GrabbingHint(); });
  HeroPlayerScript::OnRepairHint.Subscribe(this, [this](bool shown) { shown ? Show_RepareHint() : Hide_RepareHint(); });
  NoteScript::OnRead.Subscribe(this, [this](NoteScript& note) {
    Show_Note(note.noteText);
    LastClickedArea = nullptr;
    CurrentNote = &note;
  });
  NoteScript::OnPutAway.Subscribe(this, [this] { Hide_Note(); });
  ItemScript::OnSleepBlink.Subscribe(this, [this](const std::string& clip) { _effects.PlayBlink(clip); });
  SellerScript::OnShopOpened.Subscribe(this, [this] { Show_Panel_SellerShop(); });
  SellerScript::OnShopLeft.Subscribe(this, [this] { Hide_Panel_SellerShop(); });
  InventoryManager::OnLocatingStarted.Subscribe(this, [this] { Hide_Panel_SellerShop(); });
  MechanicSelectionManager::OnInventoryWindow.Subscribe(
      this, [this](bool shown) { shown ? Show_Inventory() : Hide_Inventory(); });
  MechanicSelectionManager::OnFoodDrinkChanged.Subscribe(this, [this] { _foodDrink.Rebuild(); });
}

// The filled crosshair and, on phones, the interact button offer the aimed item.
void GameCanvas::ShowAimHighlight(bool shown) {
  if (CrosshairFilled) CrosshairFilled->SetActive(shown);
  if (shown)
    _hints.ShowInteractButton();
  else
    Hide_Warning();
}

// Routines end with a canvas switched off; what they were timing resumes here.
void GameCanvas::OnEnable() { _warning.ResumeClosing(); }

void GameCanvas::Start() {
  UpdateStatus();
  Hide_RepareHint();
  Hide_GrabbingHint();
  const bool mobile = hud::IsMobile();
  _map.ShowCaption(mobile);
  engine::InputActions::OnChanged.Subscribe(this, [this] { _map.ShowCaption(hud::IsMobile()); });
  for (auto& panel : Panels_Mobile)
    if (engine::SceneObject* object = panel.Get()) object->SetActive(mobile);
  if (mobile) {
    for (engine::Image* image : {Button_Build.Get(), Button_Rotate.Get()})
      if (image) image->sprite = Sprite_Touch;
  }
  _bars.ShowTheRunningBars();
  ShowCrosshair();
  TellIfProgressIsNotSaved();
}

// The log says it at start; the player hears it once a run, on the first HUD.
void GameCanvas::TellIfProgressIsNotSaved() {
  static bool told = false;
  if (told || !engine::SettingsStore::Main().IsReadOnly()) return;
  told = true;
  ShowWarningPanel(engine::Localization::Instance().Text("hud_progress_not_saved"), false);
}

void GameCanvas::ShowCrosshair() {
  AdvancedGameManager* manager = hud::Manager();
  if (manager && manager->isCrosshairEnabled && Crosshair) Crosshair->SetActive(true);
}

void GameCanvas::Update() {
  if (ControlsPage::AnyListening()) return;  // the key pressed is the new binding, not a shortcut
  AdvancedGameManager* manager = hud::Manager();
  const Mode mode = manager ? manager->CurrentMode : Mode::Free;
  // A phone sending the game to the background is a focus lost for longer; one held upright
  // hides the game behind the request to turn it.
  if ((Input::FocusLost() || engine::AppLifecycle::WentToBackground() || engine::OrientationNotice::Upright()) &&
      PlayingWhenFocusLost(*this, mode)) {
    Click_Pause();
    return;
  }
  if (BackPressed(mode) && !isGameOver) {
    switch (mode) {
      case Mode::InInventoryLocating:
        if (InventoryManager* inventory = InventoryManager::Instance.Get()) inventory->CancelLocating();
        break;
      case Mode::InMechanicSelecting:
        ToggleToolPanel();
        break;
      case Mode::ReadingNote:
        Hide_Note();
        break;
      case Mode::InSellerList:
        Hide_Panel_SellerShop();
        break;
      case Mode::Free:
        if (_map.IsOpen()) {
          _map.CloseKeepingThePointer();
        } else {
          Click_ButtonPause();
        }
        break;
    }
    return;
  }
  if (engine::InputActions::GetDown(GameActions::TOOLS) && !isGameOver) {
    ToggleToolPanel();
    return;
  }
  if (manager && engine::InputActions::GetUp(GameActions::INTERACT) && _note.IsOpen()) {
    Hide_Note();
    return;
  }
  if (engine::InputActions::GetUp(GameActions::MAP)) ToogleMap();
}

// Escape or the controller's start; B backs out too, of whatever is open over the
// game (a pad's usual way back), and does nothing in free play.
bool GameCanvas::BackPressed(Mode mode) const {
  if (engine::InputActions::GetDown(GameActions::PAUSE)) return true;
  const bool somethingOpen = isPaused || _map.IsOpen() || mode != Mode::Free;
  return somethingOpen && Input::GetPadButtonDown(engine::PadButton::B);
}

void GameCanvas::UpdateStatus() { _counters.Update(); }
void GameCanvas::Show_SpendGet(int amount) { _counters.ShowMoneyChange(amount); }
void GameCanvas::Show_SpendEnergy(int amount) { _counters.ShowEnergyChange(amount); }

void GameCanvas::UpdateHealth() { _bars.Update(Vital::Health); }
void GameCanvas::UpdateStamina() { _bars.Update(Vital::Stamina); }
void GameCanvas::UpdateHungerUI() { _bars.Update(Vital::Fullness); }
void GameCanvas::UpdateThirstUI() { _bars.Update(Vital::Hydration); }

void GameCanvas::ShowWarningPanel(const std::string& text, bool isPositive) { _warning.Show(text, isPositive); }
// The text identifier is the text itself.
void GameCanvas::Show_Warning_Not(const std::string& textID, bool isPositive) { _warning.Show(textID, isPositive); }
void GameCanvas::Hide_Warning_Not() { _warning.Hide(); }

// The info line is the current canvas's, whichever canvas is asked.
void GameCanvas::Show_WarningShort(const std::string& message) {
  if (GameCanvas* current = Instance.Get()) current->_hints.ShowInfo(message);
}
void GameCanvas::Hide_Warning() {
  if (GameCanvas* current = Instance.Get()) current->_hints.HideInfo();
}
void GameCanvas::Show_Warning(engine::Component*, const std::string&) { _hints.ShowInteractButton(); }
void GameCanvas::ShowHint(const std::string& text) { _hints.ShowTimedHint(text); }
void GameCanvas::Show_GrabbingHint() { _hints.ShowGrabHint(); }
void GameCanvas::Hide_GrabbingHint() { _hints.HideGrabHint(); }
void GameCanvas::Show_RepareHint() { _hints.ShowRepairHint(); }
void GameCanvas::Hide_RepareHint() { _hints.HideRepairHint(); }

void GameCanvas::Show_Note(const std::string& text) { _note.Show(text); }
void GameCanvas::Hide_Note() { _note.Hide(); }
void GameCanvas::Click_ShowNote() { _note.HideTheGameUI(); }

void GameCanvas::Show_Blood_Effect() { _effects.ShowBlood(); }
void GameCanvas::Blink() { _effects.Blink(); }

void GameCanvas::Show_GameOverPanel() { _gameOver.Show(); }

void GameCanvas::Show_GameUI() {
  if (Panel_GameUI) Panel_GameUI->SetActive(true);
}
void GameCanvas::Hide_GameUI() {
  if (Panel_GameUI) Panel_GameUI->SetActive(false);
}

void GameCanvas::Show_Panel_SellerShop() { _shop.ShowShop(); }
void GameCanvas::Hide_Panel_SellerShop() { _shop.HideShop(); }
// The inventory window is the current canvas's, whichever canvas is asked.
void GameCanvas::Show_Inventory() {
  if (GameCanvas* current = Instance.Get()) current->_shop.ShowInventory();
}
void GameCanvas::Hide_Inventory() {
  if (GameCanvas* current = Instance.Get()) current->_shop.HideInventory();
}

void GameCanvas::Show_CookingGameWarning() {
  SendAnalyticsEvent("show_cooking_game_warning", "GameCanvas.Show_CookingGameWarning");
  if (Cooking_Game_Panel) Cooking_Game_Panel->SetActive(true);
  FollowTheEnergyOnTheCookingStart();
}

// The start button follows the energy both ways: the house loops day and night in one
// scene, and energy earned later (a video, the night's batteries) lets the player cook.
void GameCanvas::FollowTheEnergyOnTheCookingStart() {
  AdvancedGameManager* manager = hud::Manager();
  if (!manager || !Cooking_Game_Start_button) return;
  Cooking_Game_Start_button->SetInteractable(manager->playerValues.Energy >=
                                             Constants::KITCHEN_COOKING_GAME_ENERGY_COST);
}

void GameCanvas::SetCurrentLanguage(const std::string& language) {
  engine::Localization::Instance().SetCurrentLanguage(language);
}

void GameCanvas::Click_ButtonPause() { _pause.Toggle(); }
void GameCanvas::Click_Pause() { _pause.Pause(); }
void GameCanvas::Click_Continue() { _pause.Continue(); }
void GameCanvas::Click_Settings() { _pause.OpenSettings(); }
void GameCanvas::Click_Close_Settings() { _pause.CloseSettings(); }
void GameCanvas::CloseSettings() { _pause.CloseSettingsAndContinue(); }
void GameCanvas::Click_Restart() { _pause.Restart(); }
void GameCanvas::BackToMainMenu() { _pause.BackToMainMenu(); }
void GameCanvas::Click_BacktoMenu() { _pause.Quit(); }

void GameCanvas::Click_Tab() {
  if (isPaused || isGameOver) return;
  const float now = static_cast<float>(engine::Time::GameTime());
  if (now <= lastTabClick + 0.25f) return;
  AdvancedGameManager* manager = hud::Manager();
  if (!manager) return;
  const bool modeAllows = manager->CurrentMode == Mode::Free || manager->CurrentMode == Mode::InMechanicSelecting;
  const bool cameraShown = manager->CameraMain && manager->CameraMain->ActiveInHierarchy();
  if (!modeAllows || !cameraShown) return;
  lastTabClick = now;
  ToggleToolPanel();
}

void GameCanvas::ToggleToolPanel() {
  if (MechanicSelectionManager* tools = MechanicSelectionManager::Instance.Get())
    tools->Toogle_Panel_MechanicSelection();
  else
    engine::Log::Error("GameCanvas: no MechanicSelectionManager in this scene; the tool panel stays shut");
}

void GameCanvas::ToogleMap() { _map.Toggle(); }

void GameCanvas::Describe(engine::ClassBuilder<GameCanvas>& c) {
  c.Field("image_Blinking", &GameCanvas::image_Blinking)
      .Field("Button_Build", &GameCanvas::Button_Build)
      .Field("Button_Rotate", &GameCanvas::Button_Rotate)
      .Field("Sprite_Touch", &GameCanvas::Sprite_Touch)
      .Field("Panel_WarningPanel", &GameCanvas::Panel_WarningPanel)
      .Field("layerMaskForInteract", &GameCanvas::layerMaskForInteract)
      .Field("Panel_GameUI", &GameCanvas::Panel_GameUI)
      .Field("Panel_Pause", &GameCanvas::Panel_Pause)
      .Field("Panel_Settings", &GameCanvas::Panel_Settings)
      .Field("Panel_Inventory", &GameCanvas::Panel_Inventory)
      .Field("Panel_Note", &GameCanvas::Panel_Note)
      .Field("Panel_Note_Text", &GameCanvas::Panel_Note_Text)
      .Field("Panel_GameOver", &GameCanvas::Panel_GameOver)
      .Field("Cooking_Game_Panel", &GameCanvas::Cooking_Game_Panel)
      .Field("Cooking_Game_Start_button", &GameCanvas::Cooking_Game_Start_button)
      .Field("Image_Sprite_Blood", &GameCanvas::Image_Sprite_Blood)
      .Field("Image_Health", &GameCanvas::Image_Health)
      .Field("Image_Stamina", &GameCanvas::Image_Stamina)
      .Field("Image_Hungriness", &GameCanvas::Image_Hungriness)
      .Field("Panel_Hungriness", &GameCanvas::Panel_Hungriness)
      .Field("Image_Thirst", &GameCanvas::Image_Thirst)
      .Field("Panel_Thirst", &GameCanvas::Panel_Thirst)
      .Field("Text_Info", &GameCanvas::Text_Info)
      .Field("LastClickedArea", &GameCanvas::LastClickedArea)
      .Field("Crosshair", &GameCanvas::Crosshair)
      .Field("CrosshairFilled", &GameCanvas::CrosshairFilled)
      .Field("Panel_FoodDrink", &GameCanvas::Panel_FoodDrink)
      .Field("Container_FoodDrink", &GameCanvas::Container_FoodDrink)
      .Field("Item_FoodDrink", &GameCanvas::Item_FoodDrink)
      .Field("Text_Money", &GameCanvas::Text_Money)
      .Field("Text_Energy", &GameCanvas::Text_Energy)
      .Field("Text_RepairHint", &GameCanvas::Text_RepairHint)
      .Field("Text_GrabHint", &GameCanvas::Text_GrabHint)
      .Field("Panels_Mobile", &GameCanvas::Panels_Mobile)
      .Field("Button_Interact", &GameCanvas::Button_Interact)
      .Field("Text_Map", &GameCanvas::Text_Map)
      .Field("MapPanel", &GameCanvas::MapPanel)
      .Field("MapPanelCamera", &GameCanvas::MapPanelCamera)
      .Field("Panel_SpendGetNotification", &GameCanvas::Panel_SpendGetNotification)
      .Field("Text_SpendGetNotification", &GameCanvas::Text_SpendGetNotification)
      .Field("Panel_SpendEnergyNotification", &GameCanvas::Panel_SpendEnergyNotification)
      .Field("Text_SpendEnergyNotification", &GameCanvas::Text_SpendEnergyNotification)
      .Field("color_positive", &GameCanvas::color_positive)
      .Field("color_negative", &GameCanvas::color_negative)
      .Field("lastTabClick", &GameCanvas::lastTabClick)
      .Field("isGameOver", &GameCanvas::isGameOver)
      .Field("isPaused", &GameCanvas::isPaused);
  c.Method("UpdateStatus", &GameCanvas::UpdateStatus)
      .Method("ShowWarningPanel", &GameCanvas::ShowWarningPanel)
      .Method("Show_Warning_Not", &GameCanvas::Show_Warning_Not)
      .Method("Show_Warning", &GameCanvas::Show_Warning)
      .Method("Show_SpendGet", &GameCanvas::Show_SpendGet)
      .Method("Show_SpendEnergy", &GameCanvas::Show_SpendEnergy)
      .Method("UpdateHealth", &GameCanvas::UpdateHealth)
      .Method("UpdateStamina", &GameCanvas::UpdateStamina)
      .Method("UpdateHungerUI", &GameCanvas::UpdateHungerUI)
      .Method("UpdateThirstUI", &GameCanvas::UpdateThirstUI)
      .Method("Hide_Warning_Not", &GameCanvas::Hide_Warning_Not)
      .Method("Show_WarningShort", &GameCanvas::Show_WarningShort)
      .Method("Hide_Warning", &GameCanvas::Hide_Warning)
      .Method("ShowHint", &GameCanvas::ShowHint)
      .Method("Show_GrabbingHint", &GameCanvas::Show_GrabbingHint)
      .Method("Hide_GrabbingHint", &GameCanvas::Hide_GrabbingHint)
      .Method("Show_RepareHint", &GameCanvas::Show_RepareHint)
      .Method("Hide_RepareHint", &GameCanvas::Hide_RepareHint)
      .Method("Show_Note", &GameCanvas::Show_Note)
      .Method("Hide_Note", &GameCanvas::Hide_Note)
      .Method("Show_Blood_Effect", &GameCanvas::Show_Blood_Effect)
      .Method("Blink", &GameCanvas::Blink)
      .Method("Show_GameOverPanel", &GameCanvas::Show_GameOverPanel)
      .Method("Show_GameUI", &GameCanvas::Show_GameUI)
      .Method("Hide_GameUI", &GameCanvas::Hide_GameUI)
      .Method("Show_Panel_SellerShop", &GameCanvas::Show_Panel_SellerShop)
      .Method("Hide_Panel_SellerShop", &GameCanvas::Hide_Panel_SellerShop)
      .Method("Show_Inventory", &GameCanvas::Show_Inventory)
      .Method("Hide_Inventory", &GameCanvas::Hide_Inventory)
      .Method("Show_CookingGameWarning", &GameCanvas::Show_CookingGameWarning)
      .Method("SetCurrentLanguage", &GameCanvas::SetCurrentLanguage)
      .Method("Click_ButtonPause", &GameCanvas::Click_ButtonPause)
      .Method("Click_Pause", &GameCanvas::Click_Pause)
      .Method("Click_Continue", &GameCanvas::Click_Continue)
      .Method("Click_Settings", &GameCanvas::Click_Settings)
      .Method("Click_Close_Settings", &GameCanvas::Click_Close_Settings)
      .Method("CloseSettings", &GameCanvas::CloseSettings)
      .Method("Click_ShowNote", &GameCanvas::Click_ShowNote)
      .Method("Click_Tab", &GameCanvas::Click_Tab)
      .Method("ToogleMap", &GameCanvas::ToogleMap)
      .Method("Click_Restart", &GameCanvas::Click_Restart)
      .Method("BackToMainMenu", &GameCanvas::BackToMainMenu)
      .Method("Click_BacktoMenu", &GameCanvas::Click_BacktoMenu);
}
