/*
 * Forwards static physics calls to the PhysicsWorld of the current world, looked up anew on each
 * call. CurrentBodies does the lookup and logs its absence; the queries then answer with no hit or
 * an empty list. Gravity is the exception: it looks up the system itself and has a default to
 * give.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

PhysicsWorld* CurrentBodies() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) return &system->Bodies();
  // Once per process: a scene without physics would otherwise fill the log.
  static bool told = false;
  if (!told) {
    told = true;
    Log::Error("Physics query with no PhysicsSystem in the current world: nothing is hit");
  }
  return nullptr;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      QueryTriggers triggers) {
  PhysicsWorld* bodies = CurrentBodies();
  // On a miss `hit` keeps what it held, since PhysicsWorld::Raycast writes it after finding
  // something.
  return bodies && bodies->Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* bodies = CurrentBodies();
  return bodies && bodies->Raycast(origin, direction, maxDistance, mask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
  PhysicsWorld* bodies = CurrentBodies();
  return bodies ? bodies->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* bodies = CurrentBodies();
  return bodies ? bodies->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* bodies = CurrentBodies();
  // The last argument asks for one collider at most, which is enough for a yes or no.
  return bodies && !bodies->OverlapSphere(center, radius, mask, triggers, true).empty();
}

Vector3 Physics::Gravity() {
  PhysicsSystem* system = PhysicsSystem::Current();
  // Without a system this gives the same value a new PhysicsWorld starts with, and logs nothing.
  return system ? system->Bodies().Gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 gravity) {
  // Without a system the new gravity is not kept anywhere.
  if (PhysicsWorld* bodies = CurrentBodies()) bodies->SetGravity(gravity);
}

}  // namespace engine
