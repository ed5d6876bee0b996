#include "engine/physics/PhysicsClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsClasses() {
  ClassRegistry& registry = ClassRegistry::Global();
  // A second Describe would list every field twice.
  if (registry.Find("Rigidbody")) return;
  // Before its subclasses, which find isTrigger through it.
  registry.Add<Collider>("Collider");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<MeshCollider>("MeshCollider");
  registry.Add<CharacterController>("CharacterController");
  registry.Add<Rigidbody>("Rigidbody");
}

}  // namespace engine
