#include "game/hud/GameCanvas.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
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
  if (canvas.IsPaused() || canvas.IsGameOver() || engine::Time::Scale() <= 0 || mode != Mode::Free) return false;
  if (engine::InputGate::IsHeld()) return false;
  const CameraScript* camera = CameraScript::Instance.Get();
  return !camera || camera->IsActiveAndEnabled();
}

}  // namespace

// Instance is set before the subscriptions because some handlers, such as those for the short
// messages, go through it.
void GameCanvas::Awake() {
  Instance = this;
  ListenToTheGame();
}

// What the panels do not hear themselves: the energy that lets the player cook, the
// aim, and the messages and the inventory window that belong to the current canvas.
void GameCanvas::ListenToTheGame() {
  AdvancedGameManager::OnEnergyChanged.Subscribe(this, [this](int) { FollowTheEnergyOnTheCookingStart(); });
  HeroPlayerScript::OnAimHighlight.Subscribe(this, [this](bool shown) { ShowAimHighlight(shown); });
  PlayerNotices::OnShortMessage.Subscribe(this, [this](const std::string& text) { Show_WarningShort(text); });
  PlayerNotices::OnShortMessageCleared.Subscribe(this, [this] { Hide_Warning(); });
  MechanicSelectionManager::OnInventoryWindow.Subscribe(
      this, [this](bool shown) { shown ? Show_Inventory() : Hide_Inventory(); });
}

// The filled crosshair and, on phones, the interact button offer the aimed item.
void GameCanvas::ShowAimHighlight(bool shown) {
  hud::Show(CrosshairFilled.Get(), shown);
  if (shown) {
    if (HintLines* hints = hintLines.Get()) hints->ShowInteractButton();
  } else {
    Hide_Warning();
  }
}

void GameCanvas::Start() {
  ShowThePhonePanels();
  ShowCrosshair();
}

void GameCanvas::ShowThePhonePanels() {
  const bool mobile = hud::IsMobile();
  for (auto& panel : Panels_Mobile) hud::Show(panel.Get(), mobile);
  if (!mobile) return;
  for (engine::Image* image : {Button_Build.Get(), Button_Rotate.Get()})
    if (image) image->sprite = Sprite_Touch;
}

void GameCanvas::ShowCrosshair() {
  AdvancedGameManager* manager = hud::Manager();
  if (manager && manager->isCrosshairEnabled) hud::Show(Crosshair.Get(), true);
}

bool GameCanvas::IsPaused() const {
  return (pauseMenu && pauseMenu->IsPaused()) || (shopWindow && shopWindow->IsShopOpen());
}

bool GameCanvas::IsGameOver() const { return gameOverScreen && gameOverScreen->IsGameOver(); }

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
  if (BackPressed(mode) && !IsGameOver()) {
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
        if (mapScreen && mapScreen->IsOpen()) {
          mapScreen->CloseKeepingThePointer();
        } else {
          Click_ButtonPause();
        }
        break;
    }
    return;
  }
  if (engine::InputActions::GetDown(GameActions::TOOLS) && !IsGameOver()) {
    ToggleToolPanel();
    return;
  }
  if (manager && engine::InputActions::GetUp(GameActions::INTERACT) && noteReader && noteReader->IsOpen()) {
    Hide_Note();
    return;
  }
  if (engine::InputActions::GetUp(GameActions::MAP)) ToogleMap();
}

// Escape or the controller's start; B backs out too, of whatever is open over the
// game (a pad's usual way back), and does nothing in free play.
bool GameCanvas::BackPressed(Mode mode) const {
  if (engine::InputActions::GetDown(GameActions::PAUSE)) return true;
  const bool somethingOpen = IsPaused() || (mapScreen && mapScreen->IsOpen()) || mode != Mode::Free;
  return somethingOpen && Input::GetPadButtonDown(engine::PadButton::B);
}

void GameCanvas::ReportMissing(const std::type_info& panel, const char* operation) const {
  engine::Log::Error("GameCanvas on '", Name(), "': no ", engine::ComponentTypeName(panel), " set; ", operation,
                     " skipped");
}

void GameCanvas::UpdateStatus() { Forward(moneyCounters, "UpdateStatus", &MoneyCounters::UpdateCounters); }
void GameCanvas::Show_SpendGet(int amount) {
  Forward(moneyCounters, "Show_SpendGet", &MoneyCounters::ShowMoneyChange, amount);
}
void GameCanvas::Show_SpendEnergy(int amount) {
  Forward(moneyCounters, "Show_SpendEnergy", &MoneyCounters::ShowEnergyChange, amount);
}

void GameCanvas::UpdateHealth() { Forward(statusBars, "UpdateHealth", &StatusBars::Fill, Vital::Health); }
void GameCanvas::UpdateStamina() { Forward(statusBars, "UpdateStamina", &StatusBars::Fill, Vital::Stamina); }
void GameCanvas::UpdateHungerUI() { Forward(statusBars, "UpdateHungerUI", &StatusBars::Fill, Vital::Fullness); }
void GameCanvas::UpdateThirstUI() { Forward(statusBars, "UpdateThirstUI", &StatusBars::Fill, Vital::Hydration); }

void GameCanvas::ShowWarningPanel(const std::string& text, bool isPositive) {
  Forward(warningPanel, "ShowWarningPanel", &WarningPanel::Show, text, isPositive);
}
// The text identifier is the text itself.
void GameCanvas::Show_Warning_Not(const std::string& textID, bool isPositive) {
  Forward(warningPanel, "Show_Warning_Not", &WarningPanel::Show, textID, isPositive);
}
void GameCanvas::Hide_Warning_Not() { Forward(warningPanel, "Hide_Warning_Not", &WarningPanel::Hide); }

// The info line is the current canvas's, whichever canvas is asked.
void GameCanvas::Show_WarningShort(const std::string& message) {
  if (GameCanvas* current = Instance.Get())
    current->Forward(current->hintLines, "Show_WarningShort", &HintLines::ShowInfo, message);
}
void GameCanvas::Hide_Warning() {
  if (GameCanvas* current = Instance.Get()) current->Forward(current->hintLines, "Hide_Warning", &HintLines::HideInfo);
}
void GameCanvas::Show_Warning(engine::Component*, const std::string&) {
  Forward(hintLines, "Show_Warning", &HintLines::ShowInteractButton);
}
void GameCanvas::ShowHint(const std::string& text) { Forward(hintLines, "ShowHint", &HintLines::ShowTimedHint, text); }
void GameCanvas::Show_GrabbingHint() { Forward(hintLines, "Show_GrabbingHint", &HintLines::ShowGrabHint); }
void GameCanvas::Hide_GrabbingHint() { Forward(hintLines, "Hide_GrabbingHint", &HintLines::HideGrabHint); }
void GameCanvas::Show_RepareHint() { Forward(hintLines, "Show_RepareHint", &HintLines::ShowRepairHint); }
void GameCanvas::Hide_RepareHint() { Forward(hintLines, "Hide_RepareHint", &HintLines::HideRepairHint); }

void GameCanvas::Show_Note(const std::string& text) { Forward(noteReader, "Show_Note", &NoteReader::Show, text); }
void GameCanvas::Hide_Note() { Forward(noteReader, "Hide_Note", &NoteReader::Hide); }
void GameCanvas::Click_ShowNote() { Forward(noteReader, "Click_ShowNote", &NoteReader::HideTheGameUI); }

void GameCanvas::Show_Blood_Effect() { Forward(screenEffects, "Show_Blood_Effect", &ScreenEffects::ShowBlood); }
void GameCanvas::Blink() { Forward(screenEffects, "Blink", &ScreenEffects::Blink); }

void GameCanvas::Show_GameOverPanel() { Forward(gameOverScreen, "Show_GameOverPanel", &GameOverScreen::Show); }

void GameCanvas::Show_GameUI() { hud::Show(Panel_GameUI.Get(), true); }
void GameCanvas::Hide_GameUI() { hud::Show(Panel_GameUI.Get(), false); }

void GameCanvas::Show_Panel_SellerShop() { Forward(shopWindow, "Show_Panel_SellerShop", &ShopWindow::ShowShop); }
void GameCanvas::Hide_Panel_SellerShop() { Forward(shopWindow, "Hide_Panel_SellerShop", &ShopWindow::HideShop); }
// The inventory window is the current canvas's, whichever canvas is asked.
void GameCanvas::Show_Inventory() {
  if (GameCanvas* current = Instance.Get())
    current->Forward(current->shopWindow, "Show_Inventory", &ShopWindow::ShowInventory);
}
void GameCanvas::Hide_Inventory() {
  if (GameCanvas* current = Instance.Get())
    current->Forward(current->shopWindow, "Hide_Inventory", &ShopWindow::HideInventory);
}

void GameCanvas::Show_CookingGameWarning() {
  SendAnalyticsEvent("show_cooking_game_warning", "GameCanvas.Show_CookingGameWarning");
  hud::Show(Cooking_Game_Panel.Get(), true);
  FollowTheEnergyOnTheCookingStart();
}

// The start button follows the energy both ways: the house loops day and night in one
// scene, and energy earned later (a video, the night's batteries) lets the player cook.
void GameCanvas::FollowTheEnergyOnTheCookingStart() {
  AdvancedGameManager* manager = hud::Manager();
  if (!manager || !Cooking_Game_Start_button) return;
  manager->UpdatePlayerValues();  // the balance as stored now: the counters may hear the change later
  Cooking_Game_Start_button->SetInteractable(manager->playerValues.Energy >=
                                             Constants::KITCHEN_COOKING_GAME_ENERGY_COST);
}

void GameCanvas::SetCurrentLanguage(const std::string& language) {
  engine::Localization::Instance().SetCurrentLanguage(language);
}

void GameCanvas::Click_ButtonPause() { Forward(pauseMenu, "Click_ButtonPause", &PauseMenu::Toggle); }
void GameCanvas::Click_Pause() { Forward(pauseMenu, "Click_Pause", &PauseMenu::Pause); }
void GameCanvas::Click_Continue() { Forward(pauseMenu, "Click_Continue", &PauseMenu::Continue); }
void GameCanvas::Click_Settings() { Forward(pauseMenu, "Click_Settings", &PauseMenu::OpenSettings); }
void GameCanvas::Click_Close_Settings() { Forward(pauseMenu, "Click_Close_Settings", &PauseMenu::CloseSettings); }
void GameCanvas::CloseSettings() { Forward(pauseMenu, "CloseSettings", &PauseMenu::CloseSettingsAndContinue); }
void GameCanvas::Click_Restart() { Forward(pauseMenu, "Click_Restart", &PauseMenu::Restart); }
void GameCanvas::BackToMainMenu() { Forward(pauseMenu, "BackToMainMenu", &PauseMenu::BackToMainMenu); }
void GameCanvas::Click_BacktoMenu() { Forward(pauseMenu, "Click_BacktoMenu", &PauseMenu::Quit); }

void GameCanvas::Click_Tab() {
  if (IsPaused() || IsGameOver()) return;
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

void GameCanvas::ToogleMap() { Forward(mapScreen, "ToogleMap", &MapScreen::Toggle); }

void GameCanvas::Describe(engine::ClassBuilder<GameCanvas>& c) {
  c.Field("pauseMenu", &GameCanvas::pauseMenu)
      .Field("gameOverScreen", &GameCanvas::gameOverScreen)
      .Field("mapScreen", &GameCanvas::mapScreen)
      .Field("warningPanel", &GameCanvas::warningPanel)
      .Field("hintLines", &GameCanvas::hintLines)
      .Field("moneyCounters", &GameCanvas::moneyCounters)
      .Field("statusBars", &GameCanvas::statusBars)
      .Field("noteReader", &GameCanvas::noteReader)
      .Field("shopWindow", &GameCanvas::shopWindow)
      .Field("screenEffects", &GameCanvas::screenEffects)
      .Field("foodDrinkList", &GameCanvas::foodDrinkList)
      .Field("Panel_GameUI", &GameCanvas::Panel_GameUI)
      .Field("Crosshair", &GameCanvas::Crosshair)
      .Field("CrosshairFilled", &GameCanvas::CrosshairFilled)
      .Field("Panels_Mobile", &GameCanvas::Panels_Mobile)
      .Field("Button_Build", &GameCanvas::Button_Build)
      .Field("Button_Rotate", &GameCanvas::Button_Rotate)
      .Field("Sprite_Touch", &GameCanvas::Sprite_Touch)
      .Field("Cooking_Game_Panel", &GameCanvas::Cooking_Game_Panel)
      .Field("Cooking_Game_Start_button", &GameCanvas::Cooking_Game_Start_button)
      .Field("layerMaskForInteract", &GameCanvas::layerMaskForInteract)
      .Field("lastTabClick", &GameCanvas::lastTabClick)
      .State("isGameOver", &GameCanvas::IsGameOver)
      .State("isPaused", &GameCanvas::IsPaused);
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
