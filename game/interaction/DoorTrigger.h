// DoorTrigger: a trigger volume beside a door that designers place; entering it
// does nothing (the player's door opener does the opening).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/physics/TriggerListener.h"
#include "game/interaction/DoorScript.h"

class DoorTrigger : public engine::Component, public engine::TriggerListener {
 public:
  engine::Ref<DoorScript> _doorScript;

  static void Describe(engine::ClassBuilder<DoorTrigger>& c) { c.Field("_doorScript", &DoorTrigger::_doorScript); }
};
