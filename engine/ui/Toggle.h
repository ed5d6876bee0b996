// An on/off control. Listeners hear of real changes only.
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  bool isOn = false;
  BoundEvent<bool> onValueChanged;

  static void Describe(ClassBuilder<Toggle>& c);

  bool IsOn() const { return isOn; }
  // Raises onValueChanged when the state changed, whether or not the toggle is interactable.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn = on; }
  // What the player's click does: flips the state, unless the toggle cannot be operated.
  void Click();
  void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine
