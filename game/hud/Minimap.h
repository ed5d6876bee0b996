// Minimap: keeps the orthographic map camera on its own object above the
// player, turned with the player's heading, with zoom buttons.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class Minimap : public engine::Component {
 public:
  static constexpr float MIN_SIZE = 30;  // orthographic half height, world units
  static constexpr float MAX_SIZE = 70;
  static constexpr float ZOOM_STEP = 5;

  engine::Ref<engine::SceneObject> player;

  static void Describe(engine::ClassBuilder<Minimap>& c);

  void LateUpdate() override;

  void Click_ZoomIn();
  void Click_ZoomOut();

 private:
  engine::Camera* MapCamera();

  bool _reportedMissingPlayer = false;
};
