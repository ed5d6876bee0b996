// The base of every control the player can operate (buttons, sliders, toggles):
// whether it takes input at all.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;

  static void Describe(ClassBuilder<Selectable>& c);

  void SetInteractable(bool value) { interactable = value; }
  // Interactable, enabled, and on an object active in the hierarchy.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
};

}  // namespace engine
