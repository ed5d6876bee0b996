/*
 * Reduces the current touch or mouse state to one phase and position, and tests a screen point
 * against the interface. Neither function remembers anything, so a caller following a drag must
 * keep its start itself.
 */
#include "game/minihouse/PrimaryPointer.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

PointerSample ReadPrimaryPointer() {
  using engine::Input;
  if (Input::TouchCount() > 0) {
    const engine::Touch touch = Input::GetTouch(0);
    // A canceled touch counts as ended, so a follower still gets its release.
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        return {PointerPhase::Began, touch.position};
      case engine::TouchPhase::Moved:
        return {PointerPhase::Moved, touch.position};
      case engine::TouchPhase::Stationary:
        return {PointerPhase::Stationary, touch.position};
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        return {PointerPhase::Ended, touch.position};
    }
  }
  const engine::Vector2 mouse = Input::MousePosition();
  // Press and release are tested before the held state, which would otherwise report the press
  // frame as Moved.
  if (Input::GetMouseButtonDown(0)) return {PointerPhase::Began, mouse};
  if (Input::GetMouseButtonUp(0)) return {PointerPhase::Ended, mouse};
  // A held button is followed every frame: the mouse has no stationary phase of its own.
  if (Input::GetMouseButton(0)) return {PointerPhase::Moved, mouse};
  return {PointerPhase::None, mouse};
}

bool IsOverUserInterface(engine::Vector2 position) {
  return engine::EventSystem::Raycast(engine::World::Current(), position) != nullptr;
}
