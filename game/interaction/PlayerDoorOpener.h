// PlayerDoorOpener: opens the doors near the player on its own, a few times a
// second, and holds them open while the player stays within their reach.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

class PlayerDoorOpener : public engine::Component {
 public:
  float checkRadius = 2;       // metres
  float checkInterval = 0.2f;  // seconds [> 0]
  engine::LayerMask DoorLayer = 0;

  static void Describe(engine::ClassBuilder<PlayerDoorOpener>& c);

  void Start() override;
  void OpenNearDoors();

 private:
  engine::Routine Watch();
};
