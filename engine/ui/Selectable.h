// The base of every control the player can operate (buttons, sliders, toggles):
// whether it takes input at all, whether a pointer holds it down now, and which
// one control holds the keyboard's and controller's focus (FocusNavigator moves it).
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;

  static void Describe(ClassBuilder<Selectable>& c);

  void SetInteractable(bool value) { interactable = value; }
  // Interactable, enabled, and on an object active in the hierarchy.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  // A pointer went down on it while it was interactable and has not been released;
  // drawing shows the pressed look from this.
  bool IsPressed() const { return !_pressedBy.empty() && IsInteractable(); }

  // The focused control, or nullptr; drawing shows it. It reads empty once gone.
  static Selectable* Focused() { return _focused.Get(); }
  static void SetFocused(Selectable* control) { _focused = control; }
  bool HasFocus() const { return Focused() == this; }

  void OnDisable() override { _pressedBy.clear(); }
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 private:
  std::vector<int> _pressedBy;  // pointer ids; two fingers may hold one control
  static inline Ref<Selectable> _focused;
};

}  // namespace engine
