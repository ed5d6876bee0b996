// AdvancedGameManager: the play scene's holder of money, energy and the
// profile name, and of the scene-wide player settings. Every gain or expense
// goes through it: the store is written and saved, a sound plays, and its events
// tell whoever listens (the HUD), so the economy never calls the HUD itself.
#pragma once

#include <optional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/core/ItemEnums.h"
#include "game/core/PlayerModes.h"
#include "game/core/PlayerValues.h"

class AdvancedGameManager : public engine::Component {
 public:
  // The most recently created one: the current scene's.
  static inline engine::Ref<AdvancedGameManager> Instance;
  // The controls the player chose on the command line, over the scene's value.
  static inline std::optional<ControllerType> ForcedControllerType;
  // Without a choice on the command line, a touch screen seen (engine::Input::TouchScreenSeen)
  // gives every scene that starts from then on the touch scheme.
  static inline bool TouchScreenChoosesControls = false;

  // Raised after the store holds the new balance, with the change (an expense is negative).
  static inline engine::Event<int> OnMoneyChanged;
  static inline engine::Event<int> OnEnergyChanged;
  // A day begins for the player: the eyes open, the movement and the camera look switch on.
  static inline engine::Event<> OnDayStarted;

  engine::Ref<engine::SceneObject> CameraMain;
  PlayerValues playerValues;
  ControllerType controllerType = ControllerType::PC;
  bool HungrinessActive = false;
  bool ThirstActive = false;
  // Points of fullness and of hydration (of the player's 100) lost at each of the player's
  // hunger ticks, one every HeroPlayerScript::HUNGER_TICK_SECONDS (30 s). [Limit: >= 0]
  float HungerSpeed = 1;
  float ThirstSpeed = 2;
  Mode CurrentMode = Mode::Free;
  int StartingMoneyAmount = 0;    // coins a new store starts with [>= 0]
  int StartingEnergyAmount = 20;  // energy points a new store starts with [>= 0]
  engine::Key InteractingKey = engine::Key::E;
  engine::Key RepairingKey = engine::Key::R;
  engine::Key GrabbingKey = engine::Key::G;
  bool isCrosshairEnabled = true;

  void UpdatePlayerValues();
  void Set_ProfileName(const std::string& Name);
  void Spend(int price);
  void SpendEnergy(int amount);
  void Get(CollactableType type, int amount);
  void DailyStart();

  void Awake() override;
  void Start() override;

  static void Describe(engine::ClassBuilder<AdvancedGameManager>& c);

 private:
  void UseTheBoundKeys();
  void ChooseControls();
  void ChangeMoney(int delta, bool isIncome);
  void ChangeEnergy(int delta, bool isIncome);
};
