// OffScreenIndicator: an arrow on the HUD that sits at the screen border and
// points towards a world target while the target is off screen or behind the
// camera. Relies on the scene's main camera and a screen-space overlay canvas.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

class OffScreenIndicator : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;  // none: inactive
  engine::Ref<engine::UiRect> arrowUI;      // placed in screen pixels, origin bottom-left
  float edgePadding = 50;                   // pixels kept between the arrow and the border [Limit: >= 0]
  engine::Ref<engine::Camera> cam;          // the main camera, taken at start

  static void Describe(engine::ClassBuilder<OffScreenIndicator>& c);

  void Start() override;
  void Update() override;

  void ActivateArrowUI(bool state);

 private:
  bool _reportedMissingCamera = false;
};
