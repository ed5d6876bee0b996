/*
 * Adds both animation components to the global registry, under the names that lookups by class
 * use.
 */
#include "engine/anim/AnimClasses.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterAnimClasses() {
  ClassRegistry& registry = ClassRegistry::Global();
  registry.Add<Animation>("Animation");
  registry.Add<Animator>("Animator");
}

}  // namespace engine
