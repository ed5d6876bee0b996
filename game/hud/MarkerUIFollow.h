// MarkerUIFollow: a HUD marker that sits on a world target's screen position
// while the target is in front of the camera, and hides while it is behind.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

class MarkerUIFollow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;  // none: the marker is left as it is
  engine::Ref<engine::UiRect> markerUI;     // placed in screen pixels, origin bottom-left
  engine::Ref<engine::Camera> cam;          // the main camera, taken at start

  static void Describe(engine::ClassBuilder<MarkerUIFollow>& c);

  void Start() override;
  void Update() override;

 private:
  bool _reportedMissing = false;
};
