/*
 * Turns the object with a single finger and lets it coast after release. Update takes the finger
 * from MouseFinger, turns its movement into degrees for ApplyRotation and keeps the matching
 * speed, which the coasting step then uses up frame by frame.
 */
#include "game/minigames/RotateByTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void RotateByTouch::Describe(engine::ClassBuilder<RotateByTouch>& c) {
  c.Field("rotationSpeed", &RotateByTouch::rotationSpeed)
      .Field("inertiaDamping", &RotateByTouch::inertiaDamping)
      .State("currentVelocity", &RotateByTouch::currentVelocity)
      .State("isDragging", &RotateByTouch::isDragging);
  c.Method("ApplyRotation", &RotateByTouch::ApplyRotation);
}

void RotateByTouch::Update() {
  const float dt = engine::Time::DeltaTime();
  const std::vector<engine::Touch> touches = _fingers.Touches();
  if (touches.size() == 1) {
    const engine::Touch& finger = touches.front();
    switch (finger.phase) {
      case engine::TouchPhase::Began:
        isDragging = true;
        currentVelocity = 0;
        break;
      case engine::TouchPhase::Moved:
        if (isDragging) {
          // With the default 0.2, a move of 10 pixels gives 2 degrees; in a frame of 0.02 s that
          // is a speed of 100 degrees per second.
          const float d = finger.deltaPosition.x * rotationSpeed;
          if (dt > 0) currentVelocity = d / dt;  // a paused frame keeps the last speed
          ApplyRotation(d);
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        isDragging = false;
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
  }
  if (!isDragging && std::fabs(currentVelocity) > STOP_SPEED) {
    ApplyRotation(currentVelocity * dt);
    // At damping 5 and 0.02 s a tenth goes, so 100 becomes 90. The clamp keeps a long frame from
    // reversing the spin.
    currentVelocity -= currentVelocity * std::clamp(dt * inertiaDamping, 0.0f, 1.0f);
  }
}

void RotateByTouch::ApplyRotation(float delta) {
  const engine::Vector3 angles = GetTransform().EulerAngles();
  GetTransform().SetEulerAngles({angles.x, angles.y + delta, angles.z});
}
