// Touchpad: the drag area of the touch controls that yields the look input, the
// finger's speed in screen widths per second, scaled so that a steady swipe across
// the whole width turns the view 180 degrees whatever the frame rate (the look
// multiplies by frame time). Hears the engine's pointer events
// (engine/ui/PointerHandler.h); the camera look reads Touchpad::Instance.
#pragma once

#include <cstdint>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/PointerHandler.h"
#include "game/player/ControlMovementDirection.h"

namespace engine {
class Camera;
}

class Touchpad : public engine::Component, public engine::PointerHandler {
 public:
  static inline engine::Ref<Touchpad> Instance;  // the last one created

  bool PreserveInertia = true;  // after release the values glide to 0
  float Friction = 3;           // glide rate per second [>= 0]
  ControlMovementDirection ControlMoveAxis = ControlMovementDirection::Both;
  engine::Ref<engine::Camera> CurrentEventCamera;  // kept for content; the pad needs no camera

  // Look units per screen width of swipe: the look's 250 degrees per unit of yaw and
  // 150 of pitch make either way 180 degrees per width.
  static constexpr float DEGREES_PER_WIDTH = 180;
  static constexpr float HORIZONTAL_SCALE = DEGREES_PER_WIDTH / 250;
  static constexpr float VERTICAL_SCALE = DEGREES_PER_WIDTH / 150;

  float HorizontalValue = 0;  // speed of the last drag event, right positive
  float VerticalValue = 0;    // up positive

  static void Describe(engine::ClassBuilder<Touchpad>& c);

  void Awake() override;
  void Update() override;

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

  bool IsCurrentlyTweaking() const { return _isCurrentlyTweaking; }

 private:
  std::uint64_t _lastDragFrameNumber = 0;
  bool _isCurrentlyTweaking = false;
};
