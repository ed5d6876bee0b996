/*
 * Keeps the visible tool in step with Current_HandType and plays that tool's animation and sound
 * for matching work. Switch_Hand is the one place that changes the type; the timed switch and
 * Hide_HandParent go through it. AnimateHand only reads the type, so the right tool has to be in
 * hand before it is called.
 */
#include "game/player/FPSHandRotator.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "game/core/AudioManager.h"

void FPSHandRotator::Describe(engine::ClassBuilder<FPSHandRotator>& c) {
  c.Field("Hands_Parent", &FPSHandRotator::Hands_Parent)
      .Field("Wrench", &FPSHandRotator::Wrench)
      .Field("Hammer", &FPSHandRotator::Hammer)
      .Field("Broom", &FPSHandRotator::Broom)
      .Field("Current_HandType", &FPSHandRotator::Current_HandType)
      .Field("speed", &FPSHandRotator::speed)
      .Method("Switch_Hand", &FPSHandRotator::Switch_Hand)
      .Method("Switch_Hand_InTime", &FPSHandRotator::Switch_Hand_InTime)
      .Method("AnimateHand", &FPSHandRotator::AnimateHand)
      .Method("Hide_HandParent", &FPSHandRotator::Hide_HandParent)
      .Method("Show_HandParent", &FPSHandRotator::Show_HandParent);
}

void FPSHandRotator::Awake() { Instance = this; }

// An unset reference is logged under its field name and skipped, so the remaining tools still
// switch.
void FPSHandRotator::SetShown(const engine::Ref<engine::SceneObject>& object, const char* field, bool shown) {
  if (object)
    object->SetActive(shown);
  else
    engine::Log::Error("FPSHandRotator on '", Name(), "': ", field, " is not set");
}

void FPSHandRotator::Switch_Hand(Hand_Type hand_Type) {
  // Choosing the current type again leaves the objects untouched, even if their visibility was
  // changed elsewhere.
  if (hand_Type == Current_HandType) return;
  // Hiding all three before showing one means no earlier tool needs to be known; Free shows none.
  SetShown(Wrench, "Wrench", false);
  SetShown(Hammer, "Hammer", false);
  SetShown(Broom, "Broom", false);
  Current_HandType = hand_Type;
  if (hand_Type == Hand_Type::Repair) SetShown(Wrench, "Wrench", true);
  if (hand_Type == Hand_Type::Build) SetShown(Hammer, "Hammer", true);
  if (hand_Type == Hand_Type::Clean) SetShown(Broom, "Broom", true);
}

engine::Routine FPSHandRotator::Switch_Hand_InTime(Hand_Type hand_Type, float second) {
  // The hands may be gone by the time the wait ends.
  const engine::Ref<FPSHandRotator> self = this;
  // The type is applied when the wait ends, whatever was chosen meanwhile, so of several pending
  // switches the last to finish wins.
  co_await engine::WaitForSeconds{second};
  if (self) self->Switch_Hand(hand_Type);
}

void FPSHandRotator::AnimateHand(InteractionType type) {
  struct Tool {
    Hand_Type hand;
    InteractionType work;
    bool alsoWithoutType;  // InteractionType::None counts as this tool's work
    const engine::Ref<engine::SceneObject> FPSHandRotator::*object;
    const char* field;
    void (AudioManager::*sound)();
  };
  // One row per tool, tying the hand type to its work, object and sound. Free has no row, so empty
  // hands do nothing.
  static constexpr Tool TOOLS[] = {
      {Hand_Type::Repair, InteractionType::Repair, true, &FPSHandRotator::Wrench, "Wrench",
       &AudioManager::Play_Audio_Reparing},
      {Hand_Type::Build, InteractionType::Build, true, &FPSHandRotator::Hammer, "Hammer",
       &AudioManager::Play_Audio_Building},
      {Hand_Type::Clean, InteractionType::Clean, false, &FPSHandRotator::Broom, "Broom",
       &AudioManager::Play_Audio_Cleaning},
  };
  for (const Tool& tool : TOOLS) {
    if (tool.hand != Current_HandType) continue;
    // With the hammer in hand, Build and None pass while Repair stops here. The broom accepts
    // Clean alone.
    if (type != tool.work && !(tool.alsoWithoutType && type == InteractionType::None)) return;
    const engine::Ref<engine::SceneObject>& object = this->*tool.object;
    engine::Animation* animation = object ? object->GetComponentInChildren<engine::Animation>() : nullptr;
    if (!animation) {
      engine::Log::Error("FPSHandRotator on '", Name(), "': ", tool.field, " has no Animation; not animated");
    } else if (!animation->IsPlaying()) {
      animation->Play();
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) {
      (audio->*tool.sound)();
    } else {
      engine::Log::Error("FPSHandRotator on '", Name(), "': AudioManager.Instance is missing; tool sound skipped");
    }
    return;
  }
}

void FPSHandRotator::Hide_HandParent() {
  Switch_Hand(Hand_Type::Free);
  // Repeated because Switch_Hand returns early when the hands are already Free, which would leave
  // a tool that the scene had shown.
  SetShown(Wrench, "Wrench", false);
  SetShown(Hammer, "Hammer", false);
  SetShown(Broom, "Broom", false);
  SetShown(Hands_Parent, "Hands_Parent", false);
}

// Brings back the parent only. Hiding left the type at Free, so a tool reappears with the next
// Switch_Hand.
void FPSHandRotator::Show_HandParent() { SetShown(Hands_Parent, "Hands_Parent", true); }
