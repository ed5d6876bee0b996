// ItemScript: what a world object the player can act on is, which tool it needs
// and what interacting with it does (keys, notes, money, food, work spots, old
// paper, the bed; doors, drawers, cabinets and boxes hand over to their own
// components). A bin swallows the boxes thrown into its trigger volume.
#pragma once

#include <string>

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/physics/TriggerListener.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/ItemEnums.h"
#include "game/player/AimedItem.h"

class ItemScript : public engine::Component, public engine::TriggerListener, public AimedItem {
 public:
  static constexpr float INTERACT_COOLDOWN = 0.5f;  // seconds between accepted interactions, any item
  static constexpr double OLD_PAPER_CRUMPLE_SECONDS = 1.1;
  static constexpr double OLD_PAPER_FALL_SECONDS = 2;
  static constexpr double SLEEP_CLOSE_SECONDS = 2;
  static constexpr double SLEEP_OPEN_SECONDS = 2.5;
  static constexpr const char* STORAGE_PREFIX = "Storage_";

  // The eyes closing ("GotoSleep") and opening ("Blink") around a night in bed.
  static inline engine::Event<const std::string&> OnSleepBlink;

  ItemType itemType = ItemType::None;
  std::string Name;
  std::string ObjectiveTag;
  InteractionType interactionType = InteractionType::None;
  engine::BoundEvent<> eventToInvokeWhenInteract;
  Hand_Type NeededHandType = Hand_Type::Any;
  bool isInteracted = false;
  engine::Ref<engine::SpriteRenderer> sprite;  // opacity follows the work ring
  engine::Ref<engine::Outline> _outlinable;    // found on the object at start
  engine::Ref<engine::Image> imageToFill;      // the work ring: 1 nothing done, 0 done
  float lastTime = 0;                          // game time of the last work step

  static void Describe(engine::ClassBuilder<ItemScript>& c);

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Interact();
  void ShowOutline();
  void HideOutline();
  void UpdateSprite();
  void ActivateCollidersAndRigidbody();
  void DeactivateCollidersAndRigidbody();

  bool IsWorkObject() const {
    return interactionType == InteractionType::Build || interactionType == InteractionType::Clean;
  }

  // As the player's aim sees it.
  bool IsUsedUp() const override { return isInteracted; }
  Hand_Type NeededTool() const override { return NeededHandType; }
  InteractionType Kind() const override { return interactionType; }
  bool IsWork() const override { return IsWorkObject(); }
  bool IsCarriedBox() const override;
  void SetOutline(bool shown) override { shown ? ShowOutline() : HideOutline(); }
  void ResetWork() override;
  bool TakeWorkStep(float now, float stepSeconds) override;
  bool ShowWorkDone() override;
  void Use() override { Interact(); }

 private:
  bool Act();  // false: the prompt stays shown
  void StoreFoodOrDrink();
  bool GoToBed();
  engine::Routine Sleep();
  engine::Routine CrumpleOldPaper();
  void SwallowIntoBin(engine::SceneObject& other);
  void SetCollidersAndRigidbody(bool physical);
};
