// HintLines: the HUD's hint lines, a component of their own: the info line (short
// messages, timed hints), the grab and repair prompts, and on phones the interact
// button that stands for them. They hear the player's script offer the prompts
// and the look rest on a keeper.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class HintLines : public engine::Component {
 public:
  static constexpr double HINT_DELAY_SECONDS = 0.25;
  static constexpr double HINT_SHOWN_SECONDS = 3;

  engine::Ref<engine::Text> Text_Info;
  engine::Ref<engine::Text> Text_GrabHint;
  engine::Ref<engine::Text> Text_RepairHint;
  engine::Ref<engine::SceneObject> Button_Interact;  // phones only

  static void Describe(engine::ClassBuilder<HintLines>& c);

  void Awake() override;
  void Start() override;

  // A message stands for HINT_SHOWN_SECONDS: the interaction that said it, or the aim
  // that moves on, does not take it away before the player could read it.
  void ShowInfo(const std::string& message);
  // Empties the info line, unless a message still stands; on phones also hides the
  // interact button unless a box is held.
  void HideInfo();
  void ShowInteractButton();
  void HideInteractButton();       // unless a box is held (its button puts it down) or a keeper is offered
  void OfferKeeper(bool offered);  // the button stays while the look rests on a keeper to hand things to
  void ShowTimedHint(const std::string& text);
  void ShowGrabHint();
  void HideGrabHint();
  void ShowRepairHint();
  void HideRepairHint();

 private:
  bool MessageStands() const;

  double _messageUntil = 0;  // game time at which the info line's message may go
  bool _keeperOffered = false;
};
