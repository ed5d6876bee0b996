// MapTaskMarker: the task's target on the map. While the map is open it puts its
// marker where the map camera sees the target the task pointer points at, held
// inside the screen's edge when the target lies beyond the map; with no task
// target the marker hides. Relies on TargetPointer for the target.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

class MapTaskMarker : public engine::Component {
 public:
  static constexpr float EDGE_PIXELS = 40;  // the marker's centre keeps this far inside the screen [>= 0]

  engine::Ref<engine::Camera> mapCamera;
  engine::Ref<engine::UiRect> marker;

  static void Describe(engine::ClassBuilder<MapTaskMarker>& c);

  void LateUpdate() override;

 private:
  bool _reportedMissing = false;
};
