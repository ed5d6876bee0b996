#include "game/interaction/PlayerDoorOpener.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/interaction/DoorScript.h"

void PlayerDoorOpener::Describe(engine::ClassBuilder<PlayerDoorOpener>& c) {
  c.Field("checkRadius", &PlayerDoorOpener::checkRadius)
      .Field("checkInterval", &PlayerDoorOpener::checkInterval)
      .Field("DoorLayer", &PlayerDoorOpener::DoorLayer)
      .Method("OpenNearDoors", &PlayerDoorOpener::OpenNearDoors);
}

void PlayerDoorOpener::Start() { StartRoutine(Watch()); }

engine::Routine PlayerDoorOpener::Watch() {
  while (true) {
    // The floor of 0.01 keeps a zero or negative checkInterval from turning the loop into one
    // without a real wait.
    co_await engine::WaitForSeconds{std::max(checkInterval, 0.01f)};
    OpenNearDoors();
  }
}

void PlayerDoorOpener::OpenNearDoors() {
  for (engine::Collider* collider :
       engine::Physics::OverlapSphere(GetTransform().Position(), checkRadius, DoorLayer, engine::QueryTriggers::Ignore))
    if (DoorScript* door = collider->Object().GetComponent<DoorScript>()) {
      if (door->isOpened)
        door->HoldOpen(Object());
      else
        door->TryToOpen(&Object());
    }
}
