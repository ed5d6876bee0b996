/*
 * Tells the navigation system of its world, if there is one, that a mark was enabled or disabled;
 * this only notes the mesh as stale.
 */
#include "engine/nav/NavMeshStatic.h"

#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshStatic::Describe(ClassBuilder<NavMeshStatic>& c) {
  c.Field("walkable", &NavMeshStatic::walkable).Field("ignoreFromBuild", &NavMeshStatic::ignoreFromBuild);
}

void NavMeshStatic::OnEnable() {
  if (NavSystem* system = NavSystem::Of(GetWorld())) system->SourcesChanged();
}

void NavMeshStatic::OnDisable() {
  if (NavSystem* system = NavSystem::Of(GetWorld())) system->SourcesChanged();
}

}  // namespace engine
