// The bot's way past door leaves: the navigation mesh is built with the doors left out,
// so its routes lead through a doorway as if no leaf stood there. An open leaf at rest
// is an obstacle across the ground, a line from its hinge to its free end, and a route
// whose leg crosses it is bent round that end; relies on the door's box collider.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

struct DoorLeaf {
  engine::Vector3 hinge;  // where the door object stands
  engine::Vector3 end;    // the far end of its box from the hinge, at the box's middle height
};

// The leaf of `door` as its box collider stands now; nullopt without a box.
std::optional<DoorLeaf> LeafOf(const engine::SceneObject& door);

// `route` (its corners, walked from `from`) with two corners added round each leaf one of its
// legs crosses: `clearance` metres past the leaf's free end, first on the side the leg comes
// from, then on the side it goes to. A leg that crosses a leaf's line beyond its end by more
// than `clearance`, or behind the hinge (in the wall), is left as it is.
std::vector<engine::Vector3> RouteRoundLeaves(engine::Vector3 from, const std::vector<engine::Vector3>& route,
                                              const std::vector<DoorLeaf>& leaves, float clearance);
