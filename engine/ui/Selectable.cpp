/*
 * Tracks which pointers hold a control, so that it stays pressed until the last of them is
 * released.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

void Selectable::Describe(ClassBuilder<Selectable>& c) {
  c.Field("interactable", &Selectable::interactable).Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnPointerDown(const PointerEventData& data) {
  if (IsInteractable() && std::find(_pressedBy.begin(), _pressedBy.end(), data.pointerId) == _pressedBy.end())
    _pressedBy.push_back(data.pointerId);
}

// Not tied to IsInteractable, so a control switched off during a press still forgets the pointer.
void Selectable::OnPointerUp(const PointerEventData& data) { std::erase(_pressedBy, data.pointerId); }

}  // namespace engine
