// A small play scene built in code: the economy holder and a HUD canvas with its
// panels, whose widgets are plain objects, so tests can read what the player sees.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "tests/game/GameFixture.h"

class HudFixture : public GameFixture {
 protected:
  HudFixture() {
    engine::Input::Reset();
    // The input system is added before the key feeder, since the feeder counts on the input stage
    // having started the frame when it delivers keys.
    world.AddSystem(&_input);
    world.AddSystem(&_keys);
  }
  ~HudFixture() override {
    engine::Input::Reset();
    engine::Time::SetScale(1);
  }

  // Builds the manager and canvas inside one creation batch, as a scene would.
  void BuildScene(ControllerType controls = ControllerType::PC, bool thirst = false, bool hunger = false) {
    world.BeginCreationBatch();
    engine::SceneObject& managerObject = world.CreateObject("GameManager");
    manager = managerObject.AddComponent<AdvancedGameManager>();
    manager->controllerType = controls;
    manager->ThirstActive = thirst;
    manager->HungrinessActive = hunger;
    manager->GrabbingKey = engine::Key::E;
    camera = &world.CreateObject("MainCamera");
    manager->CameraMain = camera;

    engine::SceneObject& canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject.AddComponent<GameCanvas>();
    BuildPanels();
    canvas->Panel_GameUI = gameUI;
    pause->Panel_Pause = Panel("Pause", false);
    pause->Panel_Settings = Panel("Settings", false);
    note->Panel_Note = Panel("Note", false);
    note->Panel_Note_Text = Panel("NoteText");
    Label(*note->Panel_Note_Text, "NoteLabel");
    gameOver->Panel_GameOver = Panel("GameOver", false);
    map->MapPanel = Panel("Map", false);
    map->MapPanelCamera = Panel("MapCamera", false);
    bars->Panel_FoodDrink = Panel("FoodDrink");
    bars->Panel_Thirst = Panel("Thirst");
    bars->Panel_Hungriness = Panel("Hunger");
    warning->Panel_WarningPanel = Panel("Warning", false);
    warning->Panel_WarningPanel->AddComponent<engine::Image>();
    Label(*warning->Panel_WarningPanel, "WarningText");
    counters->Panel_SpendGetNotification = Panel("MoneyNotification", false);
    counters->Text_SpendGetNotification = Label(*counters->Panel_SpendGetNotification, "MoneyChange");
    counters->Panel_SpendEnergyNotification = Panel("EnergyNotification", false);
    counters->Text_SpendEnergyNotification = Label(*counters->Panel_SpendEnergyNotification, "EnergyChange");
    counters->Text_Money = Label(canvasObject, "Money");
    counters->Text_Energy = Label(canvasObject, "Energy");
    map->Text_Map = Label(canvasObject, "MapCaption");
    hints->Text_GrabHint = Label(canvasObject, "GrabHint");
    hints->Text_RepairHint = Label(canvasObject, "RepairHint");
    hints->Text_Info = Label(canvasObject, "Info");
    world.EndCreationBatch();
    Frames(1);
  }

  // Each panel on its own object under the canvas, as the scenes place them, handed to
  // the canvas; the widgets they share are the canvas's game HUD.
  void BuildPanels() {
    gameUI = Panel("GameUI");
    engine::SceneObject& panels = world.CreateObject("Panels", &canvas->Object());
    canvas->pauseMenu = pause = Attach<PauseMenu>(panels);
    canvas->gameOverScreen = gameOver = Attach<GameOverScreen>(panels);
    canvas->mapScreen = map = Attach<MapScreen>(panels);
    canvas->warningPanel = warning = Attach<WarningPanel>(panels);
    canvas->hintLines = hints = Attach<HintLines>(panels);
    canvas->moneyCounters = counters = Attach<MoneyCounters>(panels);
    canvas->statusBars = bars = Attach<StatusBars>(panels);
    canvas->noteReader = note = Attach<NoteReader>(panels);
    canvas->shopWindow = shopWindow = Attach<ShopWindow>(panels);
    canvas->screenEffects = effects = Attach<ScreenEffects>(panels);
    canvas->foodDrinkList = foodDrink = Attach<FoodDrinkList>(panels);
    pause->Panel_GameUI = gameOver->Panel_GameUI = note->Panel_GameUI = gameUI;
  }
  template <class P>
  P* Attach(engine::SceneObject& panels) {
    return world.CreateObject(engine::ComponentTypeName(typeid(P)), &panels).AddComponent<P>();
  }

  // Needs canvas to be set, because the new object becomes its child. The world owns the object;
  // the pointer is only borrowed.
  engine::SceneObject* Panel(const char* name, bool active = true) {
    engine::SceneObject& panel = world.CreateObject(name, &canvas->Object());
    panel.SetActive(active);
    return &panel;
  }
  engine::Text* Label(engine::SceneObject& parent, const char* name) {
    return world.CreateObject(name, &parent).AddComponent<engine::Text>();
  }

  // Presses a key for one frame and releases it on the next.
  void Tap(engine::Key key) {
    // The press and the release go in separate frames, so a tap costs two frames. Two taps in a
    // row therefore count as two presses, not as one held key.
    _keys.pending.push_back({key, true});
    Frames(1);
    _keys.pending.push_back({key, false});
    Frames(1);
  }

  // Feeds keys inside the frame, after the input stage has started it.
  struct KeyFeeder : engine::EngineSystem {
    std::vector<std::pair<engine::Key, bool>> pending;
    void BeginFrame() override {
      for (auto [key, down] : pending) engine::Input::FeedKey(key, down);
      // Emptied after delivery, so that an event is fed in one frame only.
      pending.clear();
    }
  };
  engine::InputSystem _input;
  KeyFeeder _keys;

  AdvancedGameManager* manager = nullptr;
  GameCanvas* canvas = nullptr;
  engine::SceneObject* gameUI = nullptr;
  PauseMenu* pause = nullptr;
  GameOverScreen* gameOver = nullptr;
  MapScreen* map = nullptr;
  WarningPanel* warning = nullptr;
  HintLines* hints = nullptr;
  MoneyCounters* counters = nullptr;
  StatusBars* bars = nullptr;
  NoteReader* note = nullptr;
  ShopWindow* shopWindow = nullptr;
  ScreenEffects* effects = nullptr;
  FoodDrinkList* foodDrink = nullptr;
  engine::SceneObject* camera = nullptr;
};
