#include "engine/nav/NavClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStatic.h"

namespace engine {

void RegisterNavClasses() {
  ClassRegistry& registry = ClassRegistry::Global();
  // A second Describe would list every field twice.
  if (registry.Find("NavMeshAgent")) return;
  registry.Add<NavMeshStatic>("NavMeshStatic");
  registry.Add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
