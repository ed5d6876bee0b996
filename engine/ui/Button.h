// A push button: a click (pointer down and up on it) raises onClick, whose
// bindings come from content. While held it reads as pressed (Selectable). A
// panel's way back (Close, Back, No) is marked isCancel: Escape and a controller's
// B press it (FocusNavigator).
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  BoundEvent<> onClick;
  bool isCancel = false;

  static void Describe(ClassBuilder<Button>& c);

  // Pointer input and scripts both end here; a button that cannot be operated ignores it.
  void Click();
  // Down and up on this button, which EventSystem decides.
  void OnPointerClick(const PointerEventData&) override { Click(); }
};

}  // namespace engine
