// NavMeshData: one baked navigation mesh (Recast) and the queries over it (Detour):
// the nearest point on the mesh, and the ground an agent of the bake's size can
// reach. Baked from NavGeometry with the sizes of NavBakeSettings, or read back
// from the tile a bake stored (NavMeshStore).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavGeometry;

struct NavBakeSettings {
  float agentRadius = 0.3f;    // metres kept clear of walls: doors 0.6 m wide still let agents through
  float agentHeight = 1.8f;    // clearance under ceilings and tables
  float agentMaxClimb = 0.4f;  // steps
  float agentMaxSlope = 45;    // degrees
  float cellSize = 0.1f;       // the grid the ground is read on, across
  float cellHeight = 0.05f;    // and up
};

class NavMeshData {
 public:
  using PolyRef = std::uint32_t;  // Detour's dtPolyRef (32-bit)
  // Detour's polygon flag of walkable ground; polygons without it are never entered.
  static constexpr unsigned short WALKABLE = 1;

  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // nullptr with `error` set when the geometry gives no walkable ground or the bake fails.
  static std::unique_ptr<NavMeshData> Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                           std::string& error);
  // A mesh from a tile that Tile() gave; nullptr with `error` set when Detour refuses it.
  static std::unique_ptr<NavMeshData> FromStored(std::span<const unsigned char> tile, const NavBakeSettings& settings,
                                                 std::string& error);
  // The mesh's one tile as Detour lays it out in memory, to be stored.
  std::span<const unsigned char> Tile() const;

  // The point of the mesh nearest to `point` within the box of `halfExtents` around it.
  bool Nearest(Vector3 point, Vector3 halfExtents, Vector3& onMesh, PolyRef* poly = nullptr) const;
  // The point nearest `point` on the ground that can be walked to from `from`: the
  // nearest point of the whole mesh when a way leads there.
  bool NearestReachable(PolyRef from, Vector3 point, Vector3& onMesh, PolyRef& poly) const;
  bool Connected(PolyRef a, PolyRef b) const { return IslandOf(a) >= 0 && IslandOf(a) == IslandOf(b); }
  int PolygonCount() const { return _polygons; }
  const NavBakeSettings& Settings() const { return _settings; }

  dtNavMesh& Mesh() const { return *_mesh; }
  dtNavMeshQuery& Query() const { return *_query; }
  const dtQueryFilter& Filter() const { return *_filter; }

 private:
  NavMeshData() = default;
  // Takes `data` (Detour's allocation) in every case.
  static std::unique_ptr<NavMeshData> FromTile(unsigned char* data, int size, const NavBakeSettings& settings,
                                               std::string& error);
  void FindIslands();
  int IslandOf(PolyRef poly) const;

  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  std::unique_ptr<dtQueryFilter> _filter;
  int _polygons = 0;
  std::vector<int> _islandOfPolygon;  // by polygon index: polygons joined by links share one
  std::vector<std::vector<PolyRef>> _islands;
  NavBakeSettings _settings;
};

}  // namespace engine
