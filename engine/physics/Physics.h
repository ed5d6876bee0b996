// Physics: the 3D physics queries on the current world (ray casts, sphere overlaps)
// and its gravity. The world's PhysicsSystem (Bullet underneath) answers them; queries
// see every transform as it is now, moved this frame or not.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collider;

// Whether a query meets trigger volumes.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // unit, facing the ray's origin side
  float distance = 0;
  Ref<Collider> collider;
  Ref<SceneObject> object;  // the collider's
};

class Physics {
 public:
  static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
  // Rays and overlaps reach this far at most (metres); an unlimited ray stops here.
  static constexpr float MAX_DISTANCE = 10000.0f;

  // The nearest hit along `direction` (need not be unit length; zero finds nothing).
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = UNLIMITED, LayerMask mask = ALL_LAYERS,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider along the ray once, nearest first; equal distances in the order
  // the colliders entered physics.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = UNLIMITED,
                                            LayerMask mask = ALL_LAYERS,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders touching or inside the sphere, each once, nearest first: by the distance
  // from `center` to the collider's surface (0 when inside it), equal distances in
  // the order the colliders entered physics.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = ALL_LAYERS,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  static bool CheckSphere(Vector3 center, float radius, LayerMask mask = ALL_LAYERS,
                          QueryTriggers triggers = QueryTriggers::Collide);

  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
};

}  // namespace engine
