/*
 * Turns pointer drags into two look values. A press begins a tweak and counts as its first drag, a
 * drag overwrites the values of the enabled axes and notes its frame, and a release ends the
 * tweak. Update works between these events: it clears the values under a resting finger and, after
 * release, fades them when inertia is on.
 */
#include "game/player/Touchpad.h"

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void Touchpad::Describe(engine::ClassBuilder<Touchpad>& c) {
  c.Field("PreserveInertia", &Touchpad::PreserveInertia)
      .Field("Friction", &Touchpad::Friction)
      .Field("ControlMoveAxis", &Touchpad::ControlMoveAxis)
      .Field("CurrentEventCamera", &Touchpad::CurrentEventCamera)
      .Field("HorizontalValue", &Touchpad::HorizontalValue)
      .Field("VerticalValue", &Touchpad::VerticalValue);
}

void Touchpad::Awake() { Instance = this; }

void Touchpad::Update() {
  // A resting finger sends no drags; its last movement must not keep turning the view.
  if (_isCurrentlyTweaking && _lastDragFrameNumber + 2 < engine::Time::FrameCount()) {
    HorizontalValue = 0;
    VerticalValue = 0;
  }
  if (PreserveInertia && !_isCurrentlyTweaking) {
    // With Friction 3 and a frame of 0.02 s the fraction is 0.06, so 0.5 becomes 0.47. The clamp
    // keeps a very long frame from carrying the value past 0.
    const float fraction = engine::math::Clamp01(Friction * engine::Time::DeltaTime());
    HorizontalValue = engine::math::Lerp(HorizontalValue, 0, fraction);
    VerticalValue = engine::math::Lerp(VerticalValue, 0, fraction);
  }
}

void Touchpad::OnPointerDown(const engine::PointerEventData& event) {
  _isCurrentlyTweaking = true;
  OnDrag(event);
}

void Touchpad::OnDrag(const engine::PointerEventData& event) {
  // Drags come once a frame; the movement over this frame's time is the finger's speed.
  const float seconds = engine::Time::DeltaTime();
  // Both axes divide by the width, so equal movements count alike: 10 pixels in 0.02 s on a screen
  // 1000 wide is 0.5 widths per second. A frame time of 0 yields 0 instead of a division by zero.
  const float widthsPerSecond = seconds > 0 ? 1.0f / (static_cast<float>(engine::Screen::Width()) * seconds) : 0.0f;
  if (HasAxis(ControlMoveAxis, ControlMovementDirection::Horizontal))
    HorizontalValue = event.delta.x * widthsPerSecond * HORIZONTAL_SCALE;
  if (HasAxis(ControlMoveAxis, ControlMovementDirection::Vertical))
    VerticalValue = event.delta.y * widthsPerSecond * VERTICAL_SCALE;
  _lastDragFrameNumber = engine::Time::FrameCount();
}

void Touchpad::OnPointerUp(const engine::PointerEventData&) {
  _isCurrentlyTweaking = false;
  if (!PreserveInertia) {
    HorizontalValue = 0;
    VerticalValue = 0;
  }
}
