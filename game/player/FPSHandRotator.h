// FPSHandRotator: the player's hands and the tool in them (wrench, hammer,
// broom). Switches tools and plays a tool's animation (engine/anim Animation on
// the tool's object) and its sound (AudioManager) when an interaction suits it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/core/ItemEnums.h"

class FPSHandRotator : public engine::Component {
 public:
  static inline engine::Ref<FPSHandRotator> Instance;  // the last one created

  engine::Ref<engine::SceneObject> Hands_Parent;
  engine::Ref<engine::SceneObject> Wrench;
  engine::Ref<engine::SceneObject> Hammer;
  engine::Ref<engine::SceneObject> Broom;
  Hand_Type Current_HandType = Hand_Type::Free;
  float speed = 2.5f;  // read by no step

  static void Describe(engine::ClassBuilder<FPSHandRotator>& c);

  void Awake() override;

  void Switch_Hand(Hand_Type hand_Type);
  // Started by the caller: StartRoutine(FPSHandRotator::Instance->Switch_Hand_InTime(type, 1.5f)).
  engine::Routine Switch_Hand_InTime(Hand_Type hand_Type, float second);
  void AnimateHand(InteractionType type);
  void Hide_HandParent();
  void Show_HandParent();

 private:
  void SetShown(const engine::Ref<engine::SceneObject>& object, const char* field, bool shown);
};
