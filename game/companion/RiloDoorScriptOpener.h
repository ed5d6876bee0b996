// RiloDoorScriptOpener: lets the walking companion open the doors in her way - a
// door near her that lies within 60 degrees of where she is heading. She never
// closes one: the door closes by itself once she has gone far enough.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

class DoorScript;

class RiloDoorScriptOpener : public engine::Component {
 public:
  static constexpr float HEADING_COSINE = 0.5f;  // cos 60 degrees

  float activationDistance = 2;  // metres
  float closeDelay = 1.5f;       // seconds; the doors keep their own closing
  engine::LayerMask DoorScriptLayer = 0;
  engine::Ref<engine::NavMeshAgent> agent;    // taken at start
  engine::Ref<DoorScript> currentDoorScript;  // the last door she opened
  float closeTimer = 0;
  bool isNearDoorScript = false;

  static void Describe(engine::ClassBuilder<RiloDoorScriptOpener>& c);

  void Start() override;
  void Update() override;

  // The door nearest her within activationDistance on DoorScriptLayer, or nullptr.
  DoorScript* NearestDoor() const;
};
