#include "game/hud/GameCanvas.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Localization.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/interaction/HeroPlayerScript.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"
#include "game/services/AnalyticManager.h"

using engine::Input;
using engine::Log;

namespace {

AdvancedGameManager* Manager() { return AdvancedGameManager::Instance.Get(); }
bool IsMobile() {
  AdvancedGameManager* manager = Manager();
  return manager && manager->controllerType == ControllerType::Mobile;
}

void PointerLocked() {
  Input::SetLockState(engine::CursorLockMode::Locked);
  Input::SetCursorVisible(false);
}
void PointerFree() {
  Input::SetLockState(engine::CursorLockMode::Confined);
  Input::SetCursorVisible(true);
}

void EnableCamera(bool enabled) {
  if (CameraScript* camera = CameraScript::Instance.Get()) camera->SetEnabled(enabled);
}
void EnableMovement(bool enabled) {
  if (FirstPersonController* controller = FirstPersonController::Instance.Get()) controller->SetEnabled(enabled);
}

HeroPlayerScript* Hero(const char* caller) {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!hero) Log::Error("GameCanvas.", caller, ": no HeroPlayerScript in this scene; step skipped");
  return hero;
}

void SetFog(bool on) {
  if (engine::RenderSettings* settings = engine::RenderSettings::Current()) settings->fog = on;
}

// A subsystem the canvas calls that this build does not have yet.
void Missing(const char* operation) { Log::Error("GameCanvas: ", operation, " is not available in this build"); }

void PlayDefault(engine::SceneObject* panel, const char* field) {
  if (!panel) return;
  if (engine::Animation* animation = panel->GetComponent<engine::Animation>()) {
    // From its beginning, even when it is still playing.
    animation->Stop();
    animation->Play();
  } else {
    Log::Warning("GameCanvas: ", field, " has no animation to play");
  }
}

}  // namespace

void GameCanvas::Awake() { Instance = this; }

void GameCanvas::Start() {
  UpdateStatus();
  Hide_RepareHint();
  Hide_GrabbingHint();
  const bool mobile = IsMobile();
  if (engine::Text* map = Text_Map.Get()) map->SetText(mobile ? "Map" : "Map (M)");
  for (auto& panel : Panels_Mobile)
    if (engine::SceneObject* object = panel.Get()) object->SetActive(mobile);
  if (mobile) {
    for (engine::Image* image : {Button_Build.Get(), Button_Rotate.Get()})
      if (image) image->sprite = Sprite_Touch;
  }
  AdvancedGameManager* manager = Manager();
  const bool thirst = manager && manager->ThirstActive;
  const bool hunger = manager && manager->HungrinessActive;
  if (Panel_Thirst) Panel_Thirst->SetActive(thirst);
  if (Panel_Hungriness) Panel_Hungriness->SetActive(hunger);
  if (!thirst && !hunger && Panel_FoodDrink) Panel_FoodDrink->SetActive(false);
}

void GameCanvas::Update() {
  AdvancedGameManager* manager = Manager();
  const Mode mode = manager ? manager->CurrentMode : Mode::Free;
  if (Input::GetKeyDown(engine::Key::Escape) && !isGameOver) {
    switch (mode) {
      case Mode::InInventoryLocating: Missing("InventoryManager.CancelLocating"); break;
      case Mode::InMechanicSelecting: Missing("MechanicSelectionManager.Toogle_Panel_MechanicSelection"); break;
      case Mode::ReadingNote: Hide_Note(); break;
      case Mode::InSellerList: Hide_Panel_SellerShop(); break;
      case Mode::Free:
        if (MapPanel && MapPanel->ActiveSelf()) {
          MapPanel->SetActive(false);
          if (MapPanelCamera) MapPanelCamera->SetActive(false);
          SetFog(true);
          if (HeroPlayerScript* hero = Hero("Update")) hero->ActivatePlayer();
          EnableCamera(true);
        } else if (isPaused) {
          Click_Continue();
        } else {
          Click_Pause();
        }
        break;
    }
    return;
  }
  if (Input::GetKeyDown(engine::Key::Tab) && !isGameOver) {
    Missing("MechanicSelectionManager.Toogle_Panel_MechanicSelection");
    return;
  }
  if (manager && Input::GetKeyUp(manager->InteractingKey) && Panel_Note && Panel_Note->ActiveSelf()) {
    Hide_Note();
    return;
  }
  if (Input::GetKeyUp(engine::Key::M)) ToogleMap();
}

void GameCanvas::UpdateStatus() {
  AdvancedGameManager* manager = Manager();
  if (!manager) {
    Log::Error("GameCanvas.UpdateStatus: no AdvancedGameManager in this scene");
    return;
  }
  manager->UpdatePlayerValues();
  if (engine::Text* money = Text_Money.Get()) money->SetText(std::to_string(manager->playerValues.Money));
  if (engine::Text* energy = Text_Energy.Get()) energy->SetText(std::to_string(manager->playerValues.Energy));
}

namespace {
void ShowChange(int amount, engine::SceneObject* panel, engine::Text* text, const char* field) {
  if (amount != 0 && text) {
    text->SetText(amount > 0 ? "+" + std::to_string(amount) : std::to_string(amount));
    if (panel) panel->SetActive(true);
  }
  PlayDefault(panel, field);
}

void Fill(engine::Image* image, float value, float total) {
  if (image) image->SetFillAmount(total != 0 ? value / total : 0.0f);
}
}  // namespace

void GameCanvas::Show_SpendGet(int amount) {
  ShowChange(amount, Panel_SpendGetNotification.Get(), Text_SpendGetNotification.Get(), "Panel_SpendGetNotification");
}

void GameCanvas::Show_SpendEnergy(int amount) {
  ShowChange(amount, Panel_SpendEnergyNotification.Get(), Text_SpendEnergyNotification.Get(),
             "Panel_SpendEnergyNotification");
}

void GameCanvas::UpdateHealth() {
  if (HeroPlayerScript* hero = Hero("UpdateHealth")) Fill(Image_Health.Get(), hero->Health, hero->TotalHealth);
}
void GameCanvas::UpdateStamina() {
  if (HeroPlayerScript* hero = Hero("UpdateStamina")) Fill(Image_Stamina.Get(), hero->Stamina, hero->TotalStamina);
}
void GameCanvas::UpdateHungerUI() {
  if (HeroPlayerScript* hero = Hero("UpdateHungerUI"))
    Fill(Image_Hungriness.Get(), hero->Fullness, hero->TotalFullness);
}
void GameCanvas::UpdateThirstUI() {
  if (HeroPlayerScript* hero = Hero("UpdateThirstUI")) Fill(Image_Thirst.Get(), hero->Hydration, hero->TotalHydration);
}

void GameCanvas::ShowWarningPanel(const std::string& text, bool isPositive) {
  engine::SceneObject* panel = Panel_WarningPanel.Get();
  if (!panel) {
    Log::Error("GameCanvas on '", Name(), "': Panel_WarningPanel is not set");
    return;
  }
  // Hidden and shown again so that its appearance restarts.
  panel->SetActive(false);
  panel->SetActive(true);
  if (engine::Text* label = panel->GetComponentInChildren<engine::Text>()) label->SetText(text);
  if (engine::Image* background = panel->GetComponent<engine::Image>())
    background->color = isPositive ? color_positive : color_negative;
  if (i != 0) StopRoutine(i);
  i = StartRoutine([](GameCanvas* canvas) -> engine::Routine {
    co_await engine::WaitForSeconds{2};
    canvas->i = 0;
    canvas->Hide_Warning_Not();
  }(this));
}

void GameCanvas::Show_Warning_Not(const std::string& textID, bool isPositive) { ShowWarningPanel(textID, isPositive); }

void GameCanvas::Hide_Warning_Not() {
  engine::SceneObject* panel = Panel_WarningPanel.Get();
  if (!panel) return;
  panel->SetActive(false);
  if (engine::Text* label = panel->GetComponentInChildren<engine::Text>(true)) label->SetText("");
}

void GameCanvas::Show_WarningShort(const std::string& message) {
  GameCanvas* current = Instance.Get();
  if (current && current->Text_Info) current->Text_Info->SetText(message);
}

void GameCanvas::Hide_Warning() {
  GameCanvas* current = Instance.Get();
  if (!current) return;
  if (current->Text_Info) current->Text_Info->SetText("");
  if (!IsMobile()) return;
  HeroPlayerScript* hero = Hero("Hide_Warning");
  if (hero && !hero->isHoldingBox) {
    if (current->Button_Interact) current->Button_Interact->SetActive(false);
    hero->isButtonInteractHeld = false;
  }
}

void GameCanvas::Show_Warning(engine::Component*, const std::string&) {
  if (IsMobile() && Button_Interact) Button_Interact->SetActive(true);
}

void GameCanvas::ShowHint(const std::string& text) {
  StartRoutine([](GameCanvas* canvas, std::string hint) -> engine::Routine {
    co_await engine::WaitForSeconds{0.25};
    canvas->Show_WarningShort(hint);
    co_await engine::WaitForSeconds{3};
    canvas->Hide_Warning();
  }(this, text));
}

namespace {
std::string HintText(bool mobile, const char* word, engine::Key key, const char* suffix) {
  return mobile ? word : std::string(engine::KeyName(key)) + suffix;
}
}  // namespace

void GameCanvas::Show_GrabbingHint() {
  engine::Text* hint = Text_GrabHint.Get();
  if (!hint) return;
  AdvancedGameManager* manager = Manager();
  hint->SetText(HintText(IsMobile(), "GRAB", manager ? manager->GrabbingKey : engine::Key::G, " TO GRAB"));
  hint->Object().SetActive(true);
}
void GameCanvas::Hide_GrabbingHint() {
  if (Text_GrabHint) Text_GrabHint->Object().SetActive(false);
}
void GameCanvas::Show_RepareHint() {
  engine::Text* hint = Text_RepairHint.Get();
  if (!hint) return;
  AdvancedGameManager* manager = Manager();
  hint->SetText(HintText(IsMobile(), "REPAIR", manager ? manager->RepairingKey : engine::Key::R, " TO REPAIR"));
  hint->Object().SetActive(true);
}
void GameCanvas::Hide_RepareHint() {
  if (Text_RepairHint) Text_RepairHint->Object().SetActive(false);
}

void GameCanvas::Show_Note(const std::string& text) {
  StartRoutine([](GameCanvas* canvas, std::string note) -> engine::Routine {
    co_await engine::WaitForSeconds{0.25};
    if (canvas->Panel_GameUI) canvas->Panel_GameUI->SetActive(false);
    if (HeroPlayerScript* hero = Hero("Show_Note")) hero->DeactivatePlayer();
    if (canvas->Panel_Note) canvas->Panel_Note->SetActive(true);
    if (engine::SceneObject* holder = canvas->Panel_Note_Text.Get())
      if (engine::Text* label = holder->GetComponentInChildren<engine::Text>(true)) label->SetText(note);
    if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Note_Reading();
  }(this, text));
}

void GameCanvas::Hide_Note() {
  if (AdvancedGameManager* manager = Manager()) manager->CurrentMode = Mode::Free;
  if (Panel_GameUI) Panel_GameUI->SetActive(true);
  if (HeroPlayerScript* hero = Hero("Hide_Note")) hero->ActivatePlayerInputs();
  if (CurrentNote) {
    CurrentNote->Object().SendMessage("Unread");
    if (Panel_Note) Panel_Note->SetActive(false);
    if (engine::SceneObject* holder = Panel_Note_Text.Get())
      if (engine::Text* label = holder->GetComponentInChildren<engine::Text>(true)) label->SetText("");
  }
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Item_Close();
}

void GameCanvas::Show_Blood_Effect() {
  engine::Image* blood = Image_Sprite_Blood.Get();
  if (!blood) {
    Log::Error("GameCanvas on '", Name(), "': Image_Sprite_Blood is not set");
    return;
  }
  blood->Object().SetActive(true);
  if (engine::Animation* animation = blood->GetComponent<engine::Animation>()) animation->Play("BloodEffect");
  StartRoutine([](engine::Ref<engine::Image> image) -> engine::Routine {
    co_await engine::WaitForSeconds{1};
    if (engine::Image* overlay = image.Get()) overlay->Object().SetActive(false);
  }(blood));
}

void GameCanvas::Blink() {
  if (engine::Image* blink = image_Blinking.Get()) PlayDefault(&blink->Object(), "image_Blinking");
}

void GameCanvas::Show_GameOverPanel() {
  EnableCamera(false);
  isGameOver = true;
  StartRoutine([](GameCanvas* canvas, int delaySeconds) -> engine::Routine {
    PointerFree();
    EnableCamera(false);
    co_await engine::WaitForSeconds{static_cast<double>(delaySeconds)};
    engine::Time::SetScale(0);
    if (canvas->Panel_GameUI) canvas->Panel_GameUI->SetActive(false);
    if (canvas->Panel_GameOver) canvas->Panel_GameOver->SetActive(true);
  }(this, 4));
}

void GameCanvas::Show_GameUI() {
  if (Panel_GameUI) Panel_GameUI->SetActive(true);
}
void GameCanvas::Hide_GameUI() {
  if (Panel_GameUI) Panel_GameUI->SetActive(false);
}

void GameCanvas::Show_Panel_SellerShop() {
  if (Panel_Inventory) Panel_Inventory->SetActive(true);
  if (AdvancedGameManager* manager = Manager()) manager->CurrentMode = Mode::InSellerList;
  EnableMovement(false);
  Missing("InventoryManager.LoadAllObjects");
  isPaused = true;
  if (!IsMobile()) PointerFree();
  EnableCamera(false);
}

void GameCanvas::Hide_Panel_SellerShop() {
  if (Panel_Inventory) Panel_Inventory->SetActive(false);
  if (AdvancedGameManager* manager = Manager()) manager->CurrentMode = Mode::Free;
  EnableMovement(true);
  if (HeroPlayerScript* hero = Hero("Hide_Panel_SellerShop")) hero->ActivatePlayer();
  EnableCamera(true);
  isPaused = false;
  if (!IsMobile()) PointerLocked();
}

void GameCanvas::Show_Inventory() {
  GameCanvas* current = Instance.Get();
  if (current && current->Panel_Inventory) current->Panel_Inventory->SetActive(true);
  Missing("InventoryManager.LoadMyInventory");
}

void GameCanvas::Hide_Inventory() {
  GameCanvas* current = Instance.Get();
  if (current && current->Panel_Inventory) current->Panel_Inventory->SetActive(false);
}

void GameCanvas::Show_CookingGameWarning() {
  SendAnalyticsEvent("show_cooking_game_warning", "GameCanvas.Show_CookingGameWarning");
  if (Cooking_Game_Panel) Cooking_Game_Panel->SetActive(true);
  AdvancedGameManager* manager = Manager();
  if (manager && manager->playerValues.Energy < Constants::KITCHEN_COOKING_GAME_ENERGY_COST && Cooking_Game_Start_button)
    Cooking_Game_Start_button->SetInteractable(false);
}

void GameCanvas::SetCurrentLanguage(const std::string& language) {
  engine::Localization::Instance().SetCurrentLanguage(language);
}

void GameCanvas::Click_ButtonPause() {
  if (isPaused) {
    Click_Continue();
  } else {
    Click_Pause();
  }
}

void GameCanvas::Click_Pause() {
  PointerFree();
  if (HeroPlayerScript* hero = Hero("Click_Pause")) hero->DeactivatePlayer();
  EnableCamera(false);
  engine::Time::SetScale(0);
  isPaused = true;
  if (Panel_Pause) Panel_Pause->SetActive(true);
  if (Panel_GameUI) Panel_GameUI->SetActive(false);
}

void GameCanvas::Click_Continue() {
  if (!IsMobile()) PointerLocked();
  if (HeroPlayerScript* hero = Hero("Click_Continue")) {
    hero->ActivatePlayerInputs();
    hero->ActivatePlayer();
  }
  EnableCamera(true);
  engine::Time::SetScale(1);
  isPaused = false;
  if (Panel_Pause) Panel_Pause->SetActive(false);
  if (Panel_Settings) Panel_Settings->SetActive(false);
  if (Panel_GameUI) Panel_GameUI->SetActive(true);
}

void GameCanvas::Click_Settings() {
  if (Panel_Settings) Panel_Settings->SetActive(true);
  if (Panel_Pause) Panel_Pause->SetActive(false);
}

void GameCanvas::Click_Close_Settings() {
  if (Panel_Settings) Panel_Settings->SetActive(false);
  if (Panel_Pause) Panel_Pause->SetActive(true);
}

void GameCanvas::CloseSettings() {
  if (Panel_Settings) Panel_Settings->SetActive(false);
  Click_Continue();
}

void GameCanvas::Click_ShowNote() {
  if (Panel_GameUI) Panel_GameUI->SetActive(false);
  if (HeroPlayerScript* hero = Hero("Click_ShowNote")) hero->DeactivatePlayer();
}

void GameCanvas::Click_Tab() {
  if (isPaused || isGameOver) return;
  const float now = static_cast<float>(engine::Time::GameTime());
  if (now <= lastTabClick + 0.25f) return;
  AdvancedGameManager* manager = Manager();
  if (!manager) return;
  const bool modeAllows = manager->CurrentMode == Mode::Free || manager->CurrentMode == Mode::InMechanicSelecting;
  const bool cameraShown = manager->CameraMain && manager->CameraMain->ActiveInHierarchy();
  if (!modeAllows || !cameraShown) return;
  lastTabClick = now;
  Missing("MechanicSelectionManager.Toogle_Panel_MechanicSelection");
}

void GameCanvas::ToogleMap() {
  if (!MapPanel) {
    Log::Error("GameCanvas on '", Name(), "': MapPanel is not set");
    return;
  }
  const bool mobile = IsMobile();
  if (MapPanel->ActiveSelf()) {
    MapPanel->SetActive(false);
    if (MapPanelCamera) MapPanelCamera->SetActive(false);
    if (!mobile) PointerLocked();
    SetFog(true);
    if (HeroPlayerScript* hero = Hero("ToogleMap")) hero->ActivatePlayer();
    EnableCamera(true);
  } else {
    MapPanel->SetActive(true);
    if (!mobile) PointerFree();
    if (MapPanelCamera) MapPanelCamera->SetActive(true);
    SetFog(false);
    if (HeroPlayerScript* hero = Hero("ToogleMap")) hero->DeactivatePlayer();
    EnableCamera(false);
  }
}

void GameCanvas::Click_Restart() {
  engine::World& world = GetWorld();
  world.Scenes().LoadScene(world.Scenes().ActiveSceneIndex());
}

void GameCanvas::BackToMainMenu() { GetWorld().Scenes().LoadScene(0); }

void GameCanvas::Click_BacktoMenu() { engine::Input::RequestQuit(); }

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
      .Field("color_negative", &GameCanvas::color_negative);
  c.Method("UpdateStatus", &GameCanvas::UpdateStatus)
      .Method("Show_SpendGet", &GameCanvas::Show_SpendGet)
      .Method("Show_SpendEnergy", &GameCanvas::Show_SpendEnergy)
      .Method("Hide_Warning_Not", &GameCanvas::Hide_Warning_Not)
      .Method("Show_WarningShort", &GameCanvas::Show_WarningShort)
      .Method("Hide_Warning", &GameCanvas::Hide_Warning)
      .Method("ShowHint", &GameCanvas::ShowHint)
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
