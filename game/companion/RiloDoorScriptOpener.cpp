/*
 * Each frame takes the nearest door and, when she is walking towards it, either opens it or enters
 * her among its openers. The heading comes from the navigation agent fetched in Start, so without
 * an agent no door is touched.
 */
#include "game/companion/RiloDoorScriptOpener.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/interaction/DoorScript.h"

namespace {

engine::Vector3 UnitOrZero(engine::Vector3 v) { return v.Length() > 1e-5f ? v.Normalized() : engine::Vector3{}; }

}  // namespace

void RiloDoorScriptOpener::Describe(engine::ClassBuilder<RiloDoorScriptOpener>& c) {
  c.Field("activationDistance", &RiloDoorScriptOpener::activationDistance)
      .Field("closeDelay", &RiloDoorScriptOpener::closeDelay)
      .Field("DoorScriptLayer", &RiloDoorScriptOpener::DoorScriptLayer)
      .Field("currentDoorScript", &RiloDoorScriptOpener::currentDoorScript)
      .Field("closeTimer", &RiloDoorScriptOpener::closeTimer)
      .Field("isNearDoorScript", &RiloDoorScriptOpener::isNearDoorScript);
}

void RiloDoorScriptOpener::Start() { agent = GetComponent<engine::NavMeshAgent>(); }

// Distance is measured to the door's own position, not to the collider that was found. Colliders
// without a DoorScript are passed over, and on a tie the earlier one stays.
DoorScript* RiloDoorScriptOpener::NearestDoor() const {
  const engine::Vector3 here = GetTransform().Position();
  DoorScript* nearest = nullptr;
  float nearestDistance = 0;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(here, activationDistance, DoorScriptLayer)) {
    DoorScript* door = collider->Object().GetComponent<DoorScript>();
    if (!door) continue;
    const float distance = engine::Vector3::Distance(door->GetTransform().Position(), here);
    if (!nearest || distance < nearestDistance) {
      nearest = door;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void RiloDoorScriptOpener::Update() {
  if (!agent) return;
  DoorScript* door = NearestDoor();
  if (!door) return;
  const engine::Vector3 toDoor = UnitOrZero(door->GetTransform().Position() - GetTransform().Position());
  const engine::Vector3 heading = UnitOrZero(agent->Velocity());
  // Both vectors have length 1 or 0, so the dot product is the cosine between them. A door 45
  // degrees off her path gives 0.71 and passes; one at 60 degrees or more does not. Standing still
  // gives 0, so she opens nothing while at rest.
  if (engine::Vector3::Dot(toDoor, heading) <= HEADING_COSINE) return;
  // Asking an open door to open would close it on her, and a locked one is not
  // hers to open: an open door only learns that she is passing, so that it stays
  // open until she has gone.
  if (door->isLocked) return;
  engine::SceneObject& self = Object();
  if (door->isOpened) {
    // This runs every frame she walks towards the door, so the check keeps her from being entered
    // again and again.
    const bool known =
        std::any_of(door->openers.begin(), door->openers.end(),
                    [&](const engine::Ref<engine::SceneObject>& opener) { return opener.Get() == &self; });
    if (!known) door->openers.emplace_back(&self);
  } else {
    door->TryToOpen(&self);
  }
  currentDoorScript = door;
  isNearDoorScript = true;
  closeTimer = 0;
}
