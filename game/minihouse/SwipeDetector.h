// SwipeDetector: turns one press-and-release on the board into one cut - of the
// vegetable under the middle of the swipe, if there is one. A press that lands on
// the HUD belongs to the HUD.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class SwipeDetector : public engine::Component {
 public:
  static constexpr float SWIPE_REACH = 100;  // world units from the camera

  engine::LayerMask sliceLayer = engine::ALL_LAYERS;  // what a swipe can cut
  engine::Ref<engine::Camera> cookingCamera;
  engine::Vector2 startTouchPos;  // screen pixels
  bool isSwiping = false;

  static void Describe(engine::ClassBuilder<SwipeDetector>& c);

  void Update() override;

  void BeginSwipe(engine::Vector2 screenPoint);
  // Cuts what lies under the midpoint of the swipe; true when something was cut.
  bool EndSwipe(engine::Vector2 screenPoint);
};
