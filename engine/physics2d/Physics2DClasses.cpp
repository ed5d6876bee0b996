#include "engine/physics2d/Physics2DClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void RegisterPhysics2DClasses() {
  ClassRegistry& registry = ClassRegistry::Global();
  // A second Describe would list every field twice.
  if (registry.Find("Rigidbody2D")) return;
  // Before its subclasses, which find its fields through it.
  registry.Add<Collider2D>("Collider2D");
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<CircleCollider2D>("CircleCollider2D");
  registry.Add<EdgeCollider2D>("EdgeCollider2D");
  registry.Add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine
