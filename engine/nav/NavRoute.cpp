#include "engine/nav/NavRoute.h"

#include <DetourNavMeshQuery.h>

namespace engine {

std::vector<Vector3> FindRoute(const NavMeshData& mesh, Vector3 from, Vector3 to) {
  const Vector3 extents{ROUTE_SEARCH_HALF_WIDTH, ROUTE_SEARCH_HALF_HEIGHT, ROUTE_SEARCH_HALF_WIDTH};
  Vector3 start, end;
  NavMeshData::PolyRef startPoly = 0, endPoly = 0;
  if (!mesh.Nearest(from, extents, start, &startPoly)) return {};
  if (!mesh.Nearest(to, extents, end, &endPoly) || !mesh.Connected(startPoly, endPoly)) {
    // Beyond the ground that leads on: as near as one can walk.
    if (!mesh.NearestReachable(startPoly, to, end, endPoly)) return {};
  }
  const float startPoint[3] = {start.x, start.y, start.z};
  const float endPoint[3] = {end.x, end.y, end.z};
  dtPolyRef polygons[MAX_ROUTE_POLYGONS];
  int polygonCount = 0;
  if (dtStatusFailed(mesh.Query().findPath(startPoly, endPoly, startPoint, endPoint, &mesh.Filter(), polygons,
                                           &polygonCount, MAX_ROUTE_POLYGONS)) ||
      polygonCount == 0)
    return {};
  float corners[MAX_ROUTE_POLYGONS * 3];
  int cornerCount = 0;
  if (dtStatusFailed(mesh.Query().findStraightPath(startPoint, endPoint, polygons, polygonCount, corners, nullptr,
                                                   nullptr, &cornerCount, MAX_ROUTE_POLYGONS)))
    return {};
  std::vector<Vector3> route;
  for (int i = 0; i < cornerCount; ++i) route.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return route;
}

}  // namespace engine
