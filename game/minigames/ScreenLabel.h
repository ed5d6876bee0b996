// ScreenLabel: keeps a user-interface rectangle over a point of a console game's
// flat screen (a segment's amount on the turning wheel, a slot's reward), seen
// through the camera of the screen it belongs to: the first one in its root's tree.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

namespace minigames {

class ScreenLabel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;  // the world point to sit on; none: the label stays put

  static void Describe(engine::ClassBuilder<ScreenLabel>& c);

  void LateUpdate() override;

 private:
  engine::Camera* ScreenCamera();

  engine::Ref<engine::Camera> _camera;
  bool _reportedMissing = false;
};

}  // namespace minigames
