// What a user-interface component implements to hear the pointer: the mouse
// (pointer id -1) or a finger (its finger id). EventSystem finds the handler from
// the object under the pointer up through its parents.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

constexpr int MOUSE_POINTER_ID = -1;

struct PointerEventData {
  int pointerId = MOUSE_POINTER_ID;
  Vector2 position;                // screen pixels, origin bottom-left
  Vector2 delta;                   // screen pixels moved since the last event of this pointer
  Vector2 pressPosition;           // where the pointer went down
  Ref<SceneObject> pressedObject;  // the object whose handler took the press
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  // While pressed, each frame the pointer moves; the handler that took the press hears it.
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Down and up over the same handler.
  virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
