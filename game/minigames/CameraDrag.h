// CameraDrag: a finger's horizontal swipe slides the camera sideways between two
// limits, the view following the finger (a swipe to the right moves the camera left).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/minigames/MouseFinger.h"

class CameraDrag : public engine::Component {
 public:
  float minX = -5, maxX = 5;  // world units: the camera's x range [minX <= maxX]
  float dragSpeed = 0.01f;    // world units per pixel
  engine::Vector2 lastTouchPosition;
  bool isDragging = false;
  // The hint to swipe (optional): shown while the camera stands in the first half of its
  // range, hidden once what it points to is in view.
  engine::Ref<engine::SceneObject> swipeHint;

  static void Describe(engine::ClassBuilder<CameraDrag>& c);

  void Update() override;
  void Start() override;
  void MoveCamera(float deltaX);

 private:
  void ShowTheHint();

  minigames::MouseFinger _fingers;
};
