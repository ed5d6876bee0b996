// HeroPlayerScript: the player's aim and interaction (the item under the
// crosshair, outlined and offered within reach, acted on with the right tool;
// work spots filled step by step), the vital signs (health, stamina, fullness,
// hydration), the keys picked up, the box-carrying flag and the switching of
// the player's movement on and off. Raises events when a vital sign changes, on
// a hurt, at death and as the aim's highlight and prompts come and go (the HUD
// listens), and tells the camera when to shake. The things it aims at stand above
// the player: it knows them as an AimedItem (the items), an AimedPiece (placed
// equipment) and AimConditions (a hologram, a collectable), which they implement.
// Scenes, saves and the design bind its names as spelled (GrableObject, "Insufficent Money!"): do not "fix" them.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "game/core/ItemEnums.h"
#include "game/core/Vital.h"

namespace engine {
class Collider;
}
class AimedItem;
class AimedPiece;
class FirstPersonController;

class HeroPlayerScript : public engine::Component {
 public:
  static inline engine::Ref<HeroPlayerScript> Instance;  // the last one created

  // Raised after the value changed (also by the movement, which spends stamina).
  static inline engine::Event<Vital> OnVitalsChanged;
  static inline engine::Event<> OnHurt;  // damage taken, before the health is redrawn
  static inline engine::Event<> OnDied;
  static inline engine::Event<> OnCaught;  // by the night's Rilo: the game is over, alive or not
  // The aimed item's highlight on (true) or off; off is raised every frame nothing is aimed at.
  static inline engine::Event<bool> OnAimHighlight;
  // The prompts of a placed piece under the aim: grab it back, repair it.
  static inline engine::Event<bool> OnGrabHint;
  static inline engine::Event<bool> OnRepairHint;

  static constexpr float MAX_FULLNESS = 100;  // eating stops here, whatever TotalFullness says
  static constexpr float MAX_HYDRATION = 100;
  static constexpr float HEAL_AMOUNT = 50;
  static constexpr double BOX_RELEASE_SECONDS = 0.2;    // colliders off while a box is let go
  static constexpr float REACH = 1.5f;                  // metres the aim reaches
  static constexpr float WORK_STEP_SECONDS = 0.25f;     // between two work steps
  static constexpr double STAMINA_TICK_SECONDS = 0.05;  // IncreaseStamina 20 times a second
  static constexpr double HUNGER_TICK_SECONDS = 30;
  static constexpr const char* INSUFFICIENT_MONEY = "Insufficent Money!";

  engine::Ref<FirstPersonController> firstPersonController;
  engine::Ref<engine::Collider> characterController;  // the body's movement collider
  engine::Ref<engine::Collider> BodyCapsule;
  // Points, each in 0..its Total (the bar's full width). [Limit: Total > 0]
  float Health = 100;
  float TotalHealth = 100;  // = Health at start
  float Stamina = 1000;     // running spends it, resting gives it back
  float TotalStamina = 1000;
  float Fullness = 100;  // lost by AdvancedGameManager::HungerSpeed each hunger tick
  float TotalFullness = 100;
  float Hydration = 100;  // lost by AdvancedGameManager::ThirstSpeed each hunger tick
  float TotalHydration = 100;
  std::vector<int> Keys_Grabbed;
  int currentKeyIdinHands = -1;
  engine::Ref<engine::SceneObject> FPSHands;  // hidden at game over
  bool isHoldingBox = false;
  bool isHeroBusy = false;
  float LastInteractedTime = 0;  // game time
  engine::LayerMask LayersToCheck = engine::ALL_LAYERS;
  bool isButtonInteractHeld = false;
  engine::Ref<engine::Component> InteractableObject;  // the item (an AimedItem) under the crosshair
  engine::Ref<engine::Component> GrableObject;        // the placed piece (an AimedPiece) under the crosshair

  static void Describe(engine::ClassBuilder<HeroPlayerScript>& c);

  void Awake() override;
  void Start() override;
  void Update() override;

  // The HUD's interact button.
  void Interact();
  void GrabBack();
  void Repair();
  // `itemDetail`: a placed piece (an AimedPiece); anything else is ignored.
  void GrabTheItemBackToInventory(engine::Component* itemDetail);

  // The HUD's interact button going down and up.
  void PointerDown() { isButtonInteractHeld = true; }
  void PointerUp() { isButtonInteractHeld = false; }

  void Grab_Key(int ID) { Keys_Grabbed.push_back(ID); }
  int GetCurrentKey() const { return currentKeyIdinHands; }
  void SetHeroBusy(bool b) { isHeroBusy = b; }
  bool GetHeroBusy() const { return isHeroBusy; }

  void Eat(float amount);
  void Drink(float amount);
  void Heal();
  void GetDamage(int Damage);
  void IncreaseStamina();
  void CheckHungrinessAndThirst();
  void Rest() {}

  void ActivatePlayer();
  void ActivatePlayerInputs();
  void DeactivatePlayer();
  void ChangeTag(bool hide);
  void RemovingBox();

  bool IsAlive() const { return Health > 0; }
  // The item's tool is in hand (or it takes any).
  static bool ToolFits(const AimedItem& item);
  // Where the player aims, in screen pixels: the centre, under the crosshair.
  static engine::Vector2 AimPoint();

 private:
  AimedItem* Item() const;
  AimedPiece* Piece() const;
  void Aim();
  void AimAtEquipment(engine::Component& piece);
  bool AimAtItem(engine::SceneObject& hit);  // false: stop this frame's work
  void LetGoOfItem();
  void ForgetPlacedPiece();
  void DesktopKeys();
  void WorkStep(AimedItem& item);
  bool FinishWorkIfDone(AimedItem& item);
  void ShowNeededTool(Hand_Type needed);
  engine::Routine TickStamina();
  engine::Routine TickHunger();
  void SetMovement(bool enabled);
  engine::Routine LetGoOfBox();
  void RedrawHealth();
  void RedrawStamina();
};
