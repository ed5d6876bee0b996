// NavMeshStatic: marks an object's static colliders, and those of its children (down
// to a child with a mark of its own), as ground for the navigation mesh. Walkable
// ones give surfaces agents walk on; the others only stand in the way. The mesh is
// baked again when a mark is enabled or disabled (a scene load, for one).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class NavMeshStatic : public Component {
 public:
  bool walkable = true;          // false: a table top or a wall top agents must not stand on
  bool ignoreFromBuild = false;  // leaves this object and its children out (a door that opens)

  static void Describe(ClassBuilder<NavMeshStatic>& c);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
