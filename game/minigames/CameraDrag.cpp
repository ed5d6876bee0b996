#include "game/minigames/CameraDrag.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

void CameraDrag::Describe(engine::ClassBuilder<CameraDrag>& c) {
  c.Field("minX", &CameraDrag::minX)
      .Field("maxX", &CameraDrag::maxX)
      .Field("dragSpeed", &CameraDrag::dragSpeed)
      .Field("swipeHint", &CameraDrag::swipeHint)
      .State("lastTouchPosition", &CameraDrag::lastTouchPosition)
      .State("isDragging", &CameraDrag::isDragging);
  c.Method("MoveCamera", &CameraDrag::MoveCamera);
}

void CameraDrag::Start() { ShowTheHint(); }

void CameraDrag::ShowTheHint() {
  engine::SceneObject* hint = swipeHint.Get();
  if (!hint) return;
  const float middle = (minX + maxX) / 2;
  hint->SetActive(GetTransform().Position().x < middle);
}

void CameraDrag::Update() {
  const std::vector<engine::Touch> touches = _fingers.Touches();
  if (touches.empty()) return;
  const engine::Touch& finger = touches.front();
  switch (finger.phase) {
    case engine::TouchPhase::Began:
      lastTouchPosition = finger.position;
      isDragging = true;
      break;
    case engine::TouchPhase::Moved:
      // A move whose beginning was not seen is ignored, as lastTouchPosition would be out of date
      // and the camera would jump.
      if (isDragging) {
        MoveCamera((finger.position.x - lastTouchPosition.x) * dragSpeed);
        // Each step is measured from the previous one, not from the start of the drag. At a speed
        // of 0.01, moving 50 pixels right lowers x by 0.5.
        lastTouchPosition = finger.position;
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

void CameraDrag::MoveCamera(float deltaX) {
  engine::Vector3 position = GetTransform().Position();
  // A range set the wrong way round still keeps the camera between its two ends.
  position.x = std::clamp(position.x - deltaX, std::min(minX, maxX), std::max(minX, maxX));
  GetTransform().SetPosition(position);
  ShowTheHint();
}
