// A small play scene built in code: the economy holder and a HUD canvas whose
// panels and texts are plain objects, so tests can read what the player sees.
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "tests/game/GameFixture.h"

// Input and the time scale are static and outlive a test, so the destructor puts both back;
// otherwise a test that ends paused would leave the next one at scale 0. The canvas and its
// manager exist only after BuildScene.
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
    // The controls and the two needs must be set before the batch closes and the first frame runs.
    // By the time BuildScene returns, the canvas has already used them for the map caption and the
    // food and drink panels.
    manager->controllerType = controls;
    manager->ThirstActive = thirst;
    manager->HungrinessActive = hunger;
    manager->GrabbingKey = engine::Key::E;
    camera = &world.CreateObject("MainCamera");
    manager->CameraMain = camera;

    engine::SceneObject& canvasObject = world.CreateObject("Canvas");
    // Assigned before the first call to Panel, which hangs its object below the canvas.
    canvas = canvasObject.AddComponent<GameCanvas>();
    canvas->Panel_GameUI = Panel("GameUI");
    canvas->Panel_Pause = Panel("Pause", false);
    canvas->Panel_Settings = Panel("Settings", false);
    canvas->Panel_Note = Panel("Note", false);
    canvas->Panel_Note_Text = Panel("NoteText");
    Label(*canvas->Panel_Note_Text, "NoteLabel");
    canvas->Panel_GameOver = Panel("GameOver", false);
    canvas->MapPanel = Panel("Map", false);
    canvas->MapPanelCamera = Panel("MapCamera", false);
    canvas->Panel_FoodDrink = Panel("FoodDrink");
    canvas->Panel_Thirst = Panel("Thirst");
    canvas->Panel_Hungriness = Panel("Hunger");
    canvas->Panel_WarningPanel = Panel("Warning", false);
    // A warning colours this image and writes to the text found among the panel's children, so
    // both have to be there.
    canvas->Panel_WarningPanel->AddComponent<engine::Image>();
    Label(*canvas->Panel_WarningPanel, "WarningText");
    canvas->Panel_SpendGetNotification = Panel("MoneyNotification", false);
    canvas->Text_SpendGetNotification = Label(*canvas->Panel_SpendGetNotification, "MoneyChange");
    canvas->Panel_SpendEnergyNotification = Panel("EnergyNotification", false);
    canvas->Text_SpendEnergyNotification = Label(*canvas->Panel_SpendEnergyNotification, "EnergyChange");
    canvas->Text_Money = Label(canvasObject, "Money");
    canvas->Text_Energy = Label(canvasObject, "Energy");
    canvas->Text_Map = Label(canvasObject, "MapCaption");
    canvas->Text_GrabHint = Label(canvasObject, "GrabHint");
    canvas->Text_RepairHint = Label(canvasObject, "RepairHint");
    canvas->Text_Info = Label(canvasObject, "Info");
    world.EndCreationBatch();
    Frames(1);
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

  // These three are borrowed from the world, null until BuildScene and replaced by each further
  // call.
  AdvancedGameManager* manager = nullptr;
  GameCanvas* canvas = nullptr;
  engine::SceneObject* camera = nullptr;
};
