// NavMeshData: one baked navigation mesh (Recast) and the queries over it (Detour):
// the nearest point on the mesh, and the ground an agent of the bake's size can
// reach. Baked from NavGeometry with the sizes of NavBakeSettings, or read back
// from the tiles a bake stored (NavMeshStore).
// The mesh is laid out in square tiles over the geometry's bounds, each baked from
// the triangles and closed shapes that reach into it (and a border round it as wide
// as an agent needs). Each tile keeps a fingerprint of what it was baked from, so
// that a change of the geometry bakes again only the tiles it reaches (Update).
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
  // A mesh from what Stored() gave, once baked from `geometry`; nullptr with `error`
  // set when the bytes are damaged or Detour refuses a tile.
  static std::unique_ptr<NavMeshData> FromStored(std::span<const unsigned char> stored, const NavGeometry& geometry,
                                                 const NavBakeSettings& settings, std::string& error);
  // The mesh's layout and its tiles as Detour lays them out in memory, to be stored.
  std::vector<unsigned char> Stored() const;

  // Bakes again the tiles whose part of `geometry` differs from what they were baked
  // from. False (the mesh as it was) when the geometry's bounds moved, so that the
  // tiles no longer fit: the whole mesh is then to be baked anew.
  bool Update(const NavGeometry& geometry, std::string& error);
  // The tiles the last bake or update baked, and the tiles of the layout.
  int TilesBaked() const { return _tilesBaked; }
  int TileCount() const { return _tilesX * _tilesZ; }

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
  bool Init(const NavGeometry& geometry, std::string& error);
  bool BakeTile(const NavGeometry& geometry, int tile, std::string& error);
  bool FindNearest(Vector3 point, Vector3 halfExtents, Vector3& onMesh, PolyRef& poly) const;
  // Takes `data` (Detour's allocation) in every case.
  bool AddTile(unsigned char* data, int size, std::string& error);
  std::vector<std::uint64_t> TileFingerprints(const NavGeometry& geometry) const;
  void Sort(const NavGeometry& geometry);
  void Finish();
  void FindIslands();
  int PolygonIndex(PolyRef poly) const;  // across all tiles; -1 for none
  int IslandOf(PolyRef poly) const;

  // The layout: the grid of tiles over the geometry's bounds.
  float _bmin[3] = {}, _bmax[3] = {};
  float _cellSize = 0;
  int _tilesX = 0, _tilesZ = 0;
  int _maxPolysPerTile = 0;
  std::vector<std::uint64_t> _tileFingerprints;  // by tile, x + z * tiles across
  // Scratch of a bake: by tile, the triangles and closed shapes that reach into it.
  std::vector<std::vector<int>> _trianglesOfTile, _solidsOfTile;
  int _tilesBaked = 0;

  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  std::unique_ptr<dtQueryFilter> _filter;
  int _polygons = 0;
  std::vector<int> _firstPolygonOfTile;  // by Detour's tile index: where its polygons start below
  std::vector<int> _islandOfPolygon;     // by polygon index: polygons joined by links share one
  std::vector<std::vector<PolyRef>> _islands;
  NavBakeSettings _settings;
};

}  // namespace engine
