// SimpleJoystick: the on-screen thumb stick of the touch controls. It hears the
// engine's pointer events and yields the movement input in [-1, 1] per axis
// through SimpleJoystick::Instance. Base and stick are sibling images laid out
// in canvas units (engine/ui: UiRect, Canvas).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRect.h"
#include "game/player/ControlMovementDirection.h"

namespace engine {
class Camera;
}

class SimpleJoystick : public engine::Component, public engine::PointerHandler {
 public:
  static inline engine::Ref<SimpleJoystick> Instance;  // the last one created

  float MovementRange = 50;    // how far the stick leaves its centre, canvas units [> 0]
  bool HideOnRelease = false;  // base and stick show only while a finger is down
  bool MoveBase = true;        // the base follows a finger pulling beyond the range
  bool SnapsToFinger = true;   // base and stick jump to where the finger lands
  ControlMovementDirection JoystickMoveAxis = ControlMovementDirection::Both;
  engine::Ref<engine::Image> JoystickBase;
  engine::Ref<engine::Image> Stick;
  engine::Ref<engine::UiRect> TouchZone;
  // Kept for content: the canvas maps screen points by its scale, not through a camera.
  engine::Ref<engine::Camera> CurrentEventCamera;

  float HorizontalValue = 0;  // right positive
  float VerticalValue = 0;    // forward positive

  static void Describe(engine::ClassBuilder<SimpleJoystick>& c);

  void Awake() override;

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  void Hide(bool isHidden);

  engine::Vector2 IntermediateStickPosition() const { return _intermediateStickPosition; }

 private:
  // The rectangles of the two images; nullptr (logged) when one is missing.
  engine::UiRect* StickRect(const char* step);
  engine::UiRect* BaseRect(const char* step);
  void UpdateValues(engine::UiRect& stick);

  engine::Vector2 _initialStickPosition;
  engine::Vector2 _initialBasePosition;
  engine::Vector2 _intermediateStickPosition;
  float _oneOverMovementRange = 1.0f / 50;
};
