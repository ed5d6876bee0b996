// A walking route over a baked mesh, for whatever walks without an agent (a bot at
// the player's keys): the corners of the straight path from one point to another,
// or to the nearest point of the ground reachable from the start.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

// How far above and below, and around, a point may be from the mesh (metres).
constexpr float ROUTE_SEARCH_HALF_WIDTH = 2.0f;
constexpr float ROUTE_SEARCH_HALF_HEIGHT = 3.0f;
constexpr int MAX_ROUTE_POLYGONS = 512;

// The corners from `from` to `to` (both placed on the mesh first), the end last;
// empty when neither lies near the mesh.
std::vector<Vector3> FindRoute(const NavMeshData& mesh, Vector3 from, Vector3 to);

}  // namespace engine
