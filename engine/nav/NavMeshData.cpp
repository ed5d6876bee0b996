#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(NavMeshData::PolyRef), "Detour built with 32-bit polygon references");

constexpr int QUERY_NODES = 2048;
// The box a nearest point is looked for in first (half sizes, metres).
constexpr Vector3 NEAR_BOX{0.5f, 1.2f, 0.5f};
constexpr int MAX_VERTS_PER_POLY = 6;
// A grid above this many columns (a stray far-off plane) is read coarser instead.
constexpr double MAX_GRID_CELLS = 2048.0 * 2048.0;

// Recast reports through its context; its errors reach our log.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(false) { enableLog(true); }
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<std::size_t>(length));
  }
};

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Tiles are this many cells across (6.4 m at 0.1 m cells): a change within a room bakes
// one to four of them again, and the frame queries no more polygons than over one tile.
constexpr int TILE_CELLS = 64;
// Detour's references hold a tile, a polygon and at least this many bits of salt.
constexpr int REFERENCE_BITS = 32;
constexpr int MIN_SALT_BITS = 10;
constexpr int MIN_POLYGON_BITS = 6;

// The cell size the geometry's bounds are read at.
float CellSizeFor(const NavGeometry& geometry, const NavBakeSettings& settings, bool warn) {
  const double area = static_cast<double>(geometry.boundsMax.x - geometry.boundsMin.x) *
                      static_cast<double>(geometry.boundsMax.z - geometry.boundsMin.z);
  const float wanted = settings.cellSize;
  if (area / (static_cast<double>(wanted) * wanted) <= MAX_GRID_CELLS) return wanted;
  const auto coarser = static_cast<float>(std::sqrt(area / MAX_GRID_CELLS));
  if (warn)
    Log::Warning("The navigation mesh covers ", area, " square metres; it is read on a ", coarser,
                 " m grid instead of ", wanted, " m");
  return coarser;
}

// The bake of tile (x, z): its square of the grid and a border round it wide enough
// that the agent's radius is kept from walls just outside it.
rcConfig TileConfig(const NavBakeSettings& settings, float cellSize, const float* origin, const float* top, int x,
                    int z) {
  rcConfig config{};
  config.cs = cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = MAX_VERTS_PER_POLY;
  config.detailSampleDist = 6 * config.cs;
  config.detailSampleMaxError = config.ch;
  config.tileSize = TILE_CELLS;
  config.borderSize = config.walkableRadius + 3;
  config.width = config.height = config.tileSize + 2 * config.borderSize;
  const float tile = static_cast<float>(TILE_CELLS) * cellSize;
  const float border = static_cast<float>(config.borderSize) * cellSize;
  config.bmin[0] = origin[0] + static_cast<float>(x) * tile - border;
  config.bmin[1] = origin[1];
  config.bmin[2] = origin[2] + static_cast<float>(z) * tile - border;
  config.bmax[0] = origin[0] + static_cast<float>(x + 1) * tile + border;
  config.bmax[1] = top[1];
  config.bmax[2] = origin[2] + static_cast<float>(z + 1) * tile + border;
  return config;
}

int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// Ground inside a closed shape (the floor under a tall box) is none: an agent standing
// there would have its middle inside the shape.
void ClearInsides(const NavGeometry& geometry, const std::vector<int>& solids, float probe,
                  rcCompactHeightfield& ground) {
  const float cs = ground.cs;
  auto cell = [&](float world, int axis, int cells) {
    return std::clamp(static_cast<int>(std::floor((world - ground.bmin[axis]) / cs)), 0, cells - 1);
  };
  const float xEnd = ground.bmin[0] + static_cast<float>(ground.width) * cs;
  const float zEnd = ground.bmin[2] + static_cast<float>(ground.height) * cs;
  for (const int index : solids) {
    const NavGeometry::Solid& solid = geometry.solids[static_cast<std::size_t>(index)];
    if (solid.boundsMax.x < ground.bmin[0] || solid.boundsMin.x > xEnd || solid.boundsMax.z < ground.bmin[2] ||
        solid.boundsMin.z > zEnd)
      continue;
    const int x0 = cell(solid.boundsMin.x, 0, ground.width), x1 = cell(solid.boundsMax.x, 0, ground.width);
    const int z0 = cell(solid.boundsMin.z, 2, ground.height), z1 = cell(solid.boundsMax.z, 2, ground.height);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const rcCompactCell& column = ground.cells[x + z * ground.width];
        const unsigned int end = column.index + static_cast<unsigned int>(column.count);
        for (unsigned int i = column.index; i < end; ++i) {
          if (ground.areas[i] == RC_NULL_AREA) continue;
          const Vector3 middle{ground.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                               ground.bmin[1] + static_cast<float>(ground.spans[i].y) * ground.ch + probe,
                               ground.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
          if (solid.Contains(middle)) ground.areas[i] = RC_NULL_AREA;
        }
      }
    }
  }
}

// The ground agents can stand on: the triangles listed (by index) rasterized,
// filtered, cleared inside the solids listed, eroded by the agent's radius.
CompactHeightfield Ground(BakeContext& context, const rcConfig& config, const NavGeometry& geometry,
                          const std::vector<int>& triangles, const std::vector<int>& solids,
                          const NavBakeSettings& settings) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch))
    return nullptr;
  std::vector<int> corners;
  corners.reserve(triangles.size() * 3);
  for (const int triangle : triangles)
    for (int corner = 0; corner < 3; ++corner)
      corners.push_back(geometry.triangles[static_cast<std::size_t>(triangle * 3 + corner)]);
  const int count = static_cast<int>(triangles.size());
  std::vector<unsigned char> areas(triangles.size(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(), geometry.VertexCount(),
                          corners.data(), count, areas.data());
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (!geometry.walkable[static_cast<std::size_t>(triangles[i])]) areas[i] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.VertexCount(), corners.data(), areas.data(),
                            count, *solid, config.walkableClimb))
    return nullptr;
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield ground(rcAllocCompactHeightfield());
  if (!ground || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *ground))
    return nullptr;
  ClearInsides(geometry, solids, settings.agentHeight / 2, *ground);
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *ground) || !rcBuildDistanceField(&context, *ground) ||
      !rcBuildRegions(&context, *ground, config.borderSize, config.minRegionArea, config.mergeRegionArea))
    return nullptr;
  return ground;
}

// Detour's data of tile (x, z) for the ground's polygons; nullptr when there are none.
unsigned char* TileData(BakeContext& context, const rcConfig& config, const NavBakeSettings& settings, int x, int z,
                        rcCompactHeightfield& ground, int& size, int& polygons) {
  ContourSet contours(rcAllocContourSet());
  PolyMesh mesh(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!contours || !mesh || !detail ||
      !rcBuildContours(&context, ground, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh) ||
      !rcBuildPolyMeshDetail(&context, *mesh, ground, config.detailSampleDist, config.detailSampleMaxError, *detail))
    return nullptr;
  polygons = mesh->npolys;
  if (polygons == 0) return nullptr;
  // Polygons start with no flags, and a filter lets none of those through.
  for (int i = 0; i < mesh->npolys; ++i)
    if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->flags[i] = NavMeshData::WALKABLE;

  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  params.tileX = x;
  params.tileY = z;
  params.tileLayer = 0;
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    context.lastError = "Detour refused the polygons (more than 65535 vertices?)";
    return nullptr;
  }
  return data;
}

// The bytes a tile with this header takes, as Detour lays it out when it adds the
// tile; past any real size for a header with negative counts.
long long LaidOutSize(const dtMeshHeader& header) {
  const long long counts[] = {header.vertCount,       header.polyCount,       header.maxLinkCount,
                              header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                              header.bvNodeCount,     header.offMeshConCount};
  const long long sizes[] = {sizeof(float) * 3, sizeof(dtPoly),
                             sizeof(dtLink),    sizeof(dtPolyDetail),
                             sizeof(float) * 3, 4,
                             sizeof(dtBVNode),  sizeof(dtOffMeshConnection)};
  auto align4 = [](long long n) { return (n + 3) & ~3LL; };
  long long total = align4(sizeof(dtMeshHeader));
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    if (counts[i] < 0) return LLONG_MAX;
    total += align4(counts[i] * sizes[i]);
  }
  return total;
}

}  // namespace

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

std::unique_ptr<NavMeshData> NavMeshData::Bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                               std::string& error) {
  if (geometry.TriangleCount() == 0) {
    error = "no static colliders are marked for it";
    return nullptr;
  }
  std::unique_ptr<NavMeshData> baked(new NavMeshData());
  baked->_settings = settings;
  if (!baked->Init(geometry, error)) return nullptr;
  baked->Sort(geometry);
  for (int tile = 0; tile < baked->TileCount(); ++tile)
    if (!baked->BakeTile(geometry, tile, error)) return nullptr;
  baked->_tilesBaked = baked->TileCount();
  baked->_tileFingerprints = baked->TileFingerprints(geometry);
  baked->Finish();
  if (baked->_polygons == 0) {
    error = "its colliders give no ground an agent can stand on";
    return nullptr;
  }
  return baked;
}

bool NavMeshData::Init(const NavGeometry& geometry, std::string& error) {
  _cellSize = CellSizeFor(geometry, _settings, true);
  const Vector3 low = geometry.boundsMin;
  const Vector3 high = geometry.boundsMax;
  const float bmin[3] = {low.x, low.y, low.z};
  const float bmax[3] = {high.x, high.y, high.z};
  rcVcopy(_bmin, bmin);
  rcVcopy(_bmax, bmax);
  int width = 0, height = 0;
  rcCalcGridSize(_bmin, _bmax, _cellSize, &width, &height);
  _tilesX = std::max(1, (width + TILE_CELLS - 1) / TILE_CELLS);
  _tilesZ = std::max(1, (height + TILE_CELLS - 1) / TILE_CELLS);
  const int tileBits = BitsFor(TileCount());
  const int polygonBits = std::min(REFERENCE_BITS - MIN_SALT_BITS - tileBits, 16);
  if (polygonBits < MIN_POLYGON_BITS) {
    error = "it would take " + std::to_string(TileCount()) + " tiles, more than Detour's references can tell apart";
    return false;
  }
  _maxPolysPerTile = 1 << polygonBits;
  dtNavMeshParams params{};
  rcVcopy(params.orig, _bmin);
  params.tileWidth = params.tileHeight = static_cast<float>(TILE_CELLS) * _cellSize;
  params.maxTiles = TileCount();
  params.maxPolys = _maxPolysPerTile;
  _mesh = dtAllocNavMesh();
  if (!_mesh || dtStatusFailed(_mesh->init(&params))) {
    error = "Detour could not lay out the mesh's tiles";
    return false;
  }
  _query = dtAllocNavMeshQuery();
  if (!_query || dtStatusFailed(_query->init(_mesh, QUERY_NODES))) {
    error = "Detour could not make a query over the mesh";
    return false;
  }
  _filter = std::make_unique<dtQueryFilter>();
  _filter->setIncludeFlags(NavMeshData::WALKABLE);
  return true;
}

void NavMeshData::Sort(const NavGeometry& geometry) {
  const auto tiles = static_cast<std::size_t>(TileCount());
  _trianglesOfTile.assign(tiles, {});
  _solidsOfTile.assign(tiles, {});
  const rcConfig config = TileConfig(_settings, _cellSize, _bmin, _bmax, 0, 0);
  const float border = static_cast<float>(config.borderSize) * _cellSize;
  const float size = static_cast<float>(TILE_CELLS) * _cellSize;
  auto range = [&](float low, float high, int axis, int count, int& first, int& last) {
    first = std::clamp(static_cast<int>(std::floor((low - border - _bmin[axis]) / size)), 0, count - 1);
    last = std::clamp(static_cast<int>(std::floor((high + border - _bmin[axis]) / size)), 0, count - 1);
  };
  auto add = [&](std::vector<std::vector<int>>& lists, int item, float x0, float x1, float z0, float z1) {
    int tx0 = 0, tx1 = 0, tz0 = 0, tz1 = 0;
    range(x0, x1, 0, _tilesX, tx0, tx1);
    range(z0, z1, 2, _tilesZ, tz0, tz1);
    for (int z = tz0; z <= tz1; ++z)
      for (int x = tx0; x <= tx1; ++x) lists[static_cast<std::size_t>(x + z * _tilesX)].push_back(item);
  };
  const float* vertices = geometry.vertices.data();
  for (int triangle = 0; triangle < geometry.TriangleCount(); ++triangle) {
    float x0 = INFINITY, x1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
    for (int corner = 0; corner < 3; ++corner) {
      const float* v = vertices + 3 * geometry.triangles[static_cast<std::size_t>(triangle * 3 + corner)];
      x0 = std::min(x0, v[0]);
      x1 = std::max(x1, v[0]);
      z0 = std::min(z0, v[2]);
      z1 = std::max(z1, v[2]);
    }
    add(_trianglesOfTile, triangle, x0, x1, z0, z1);
  }
  for (std::size_t i = 0; i < geometry.solids.size(); ++i) {
    const NavGeometry::Solid& solid = geometry.solids[i];
    add(_solidsOfTile, static_cast<int>(i), solid.boundsMin.x, solid.boundsMax.x, solid.boundsMin.z, solid.boundsMax.z);
  }
}

std::vector<std::uint64_t> NavMeshData::TileFingerprints(const NavGeometry& geometry) const {
  std::vector<std::uint64_t> fingerprints(static_cast<std::size_t>(TileCount()));
  for (std::size_t tile = 0; tile < fingerprints.size(); ++tile) {
    // FNV-1a over the corners, marks and shapes that reach into the tile, in their order.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    auto bytes = [&](const void* data, std::size_t size) {
      const auto* at = static_cast<const unsigned char*>(data);
      for (std::size_t i = 0; i < size; ++i) hash = (hash ^ at[i]) * 0x100000001b3ULL;
    };
    for (const int triangle : _trianglesOfTile[tile]) {
      for (int corner = 0; corner < 3; ++corner)
        bytes(&geometry.vertices[3 * static_cast<std::size_t>(
                                         geometry.triangles[static_cast<std::size_t>(triangle * 3 + corner)])],
              3 * sizeof(float));
      const unsigned char walkable = geometry.walkable[static_cast<std::size_t>(triangle)] ? 1 : 0;
      bytes(&walkable, 1);
    }
    for (const int index : _solidsOfTile[tile]) {
      const NavGeometry::Solid& solid = geometry.solids[static_cast<std::size_t>(index)];
      bytes(&solid.kind, sizeof solid.kind);
      bytes(&solid.origin, sizeof solid.origin);
      bytes(&solid.toUnit, sizeof solid.toUnit);
    }
    fingerprints[tile] = hash;
  }
  return fingerprints;
}

bool NavMeshData::BakeTile(const NavGeometry& geometry, int tile, std::string& error) {
  const int x = tile % _tilesX;
  const int z = tile / _tilesX;
  if (const dtTileRef old = _mesh->getTileRefAt(x, z, 0)) _mesh->removeTile(old, nullptr, nullptr);
  const std::vector<int>& triangles = _trianglesOfTile[static_cast<std::size_t>(tile)];
  if (triangles.empty()) return true;
  BakeContext context;
  const rcConfig config = TileConfig(_settings, _cellSize, _bmin, _bmax, x, z);
  CompactHeightfield ground =
      Ground(context, config, geometry, triangles, _solidsOfTile[static_cast<std::size_t>(tile)], _settings);
  int size = 0;
  int polygons = 0;
  unsigned char* data = ground ? TileData(context, config, _settings, x, z, *ground, size, polygons) : nullptr;
  if (data) return AddTile(data, size, error);
  if (ground && polygons == 0 && context.lastError.empty()) return true;  // nothing to stand on here
  error = !context.lastError.empty() ? context.lastError : "the bake failed";
  return false;
}

bool NavMeshData::AddTile(unsigned char* data, int size, std::string& error) {
  const auto* header = reinterpret_cast<const dtMeshHeader*>(data);
  if (header->polyCount > _maxPolysPerTile) {
    dtFree(data);
    error = "a tile has more polygons than Detour's references can tell apart";
    return false;
  }
  if (dtStatusFailed(_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);  // the mesh owns the data only once it has taken it
    error = "Detour could not hold a baked tile";
    return false;
  }
  return true;
}

void NavMeshData::Finish() {
  _trianglesOfTile.clear();
  _solidsOfTile.clear();
  FindIslands();
}

bool NavMeshData::Update(const NavGeometry& geometry, std::string& error) {
  const float bmin[3] = {geometry.boundsMin.x, geometry.boundsMin.y, geometry.boundsMin.z};
  const float bmax[3] = {geometry.boundsMax.x, geometry.boundsMax.y, geometry.boundsMax.z};
  if (geometry.TriangleCount() == 0 || std::memcmp(bmin, _bmin, sizeof bmin) != 0 ||
      std::memcmp(bmax, _bmax, sizeof bmax) != 0) {
    error = "the geometry's bounds moved";
    return false;
  }
  Sort(geometry);
  const std::vector<std::uint64_t> fingerprints = TileFingerprints(geometry);
  _tilesBaked = 0;
  for (int tile = 0; tile < TileCount(); ++tile) {
    if (fingerprints[static_cast<std::size_t>(tile)] == _tileFingerprints[static_cast<std::size_t>(tile)]) continue;
    ++_tilesBaked;
    if (!BakeTile(geometry, tile, error)) {
      _tileFingerprints[static_cast<std::size_t>(tile)] = 0;
      Finish();
      return false;
    }
    _tileFingerprints[static_cast<std::size_t>(tile)] = fingerprints[static_cast<std::size_t>(tile)];
  }
  if (_tilesBaked > 0)
    Finish();
  else {
    _trianglesOfTile.clear();
    _solidsOfTile.clear();
  }
  return true;
}

namespace {

// The stored layout: the bounds, the cell size and the tiles across and down.
struct StoredLayout {
  float bmin[3], bmax[3];
  float cellSize;
  std::int32_t tilesX, tilesZ;
  std::uint32_t tiles;  // stored, each as a u32 size and Detour's bytes
};

}  // namespace

std::vector<unsigned char> NavMeshData::Stored() const {
  StoredLayout layout{};
  rcVcopy(layout.bmin, _bmin);
  rcVcopy(layout.bmax, _bmax);
  layout.cellSize = _cellSize;
  layout.tilesX = _tilesX;
  layout.tilesZ = _tilesZ;
  const dtNavMesh& mesh = *_mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (mesh.getTile(i)->header) ++layout.tiles;
  std::vector<unsigned char> bytes(sizeof layout);
  std::memcpy(bytes.data(), &layout, sizeof layout);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile->header) continue;
    const auto size = static_cast<std::uint32_t>(tile->dataSize);
    const auto* sizeBytes = reinterpret_cast<const unsigned char*>(&size);
    bytes.insert(bytes.end(), sizeBytes, sizeBytes + sizeof size);
    bytes.insert(bytes.end(), tile->data, tile->data + tile->dataSize);
  }
  return bytes;
}

std::unique_ptr<NavMeshData> NavMeshData::FromStored(std::span<const unsigned char> stored, const NavGeometry& geometry,
                                                     const NavBakeSettings& settings, std::string& error) {
  StoredLayout layout{};
  if (stored.size() < sizeof layout) {
    error = "the stored mesh is too short";
    return nullptr;
  }
  std::memcpy(&layout, stored.data(), sizeof layout);
  std::unique_ptr<NavMeshData> read(new NavMeshData());
  read->_settings = settings;
  if (!read->Init(geometry, error)) return nullptr;
  if (std::memcmp(layout.bmin, read->_bmin, sizeof layout.bmin) != 0 ||
      std::memcmp(layout.bmax, read->_bmax, sizeof layout.bmax) != 0 || layout.cellSize != read->_cellSize ||
      layout.tilesX != read->_tilesX || layout.tilesZ != read->_tilesZ ||
      layout.tiles > static_cast<std::uint32_t>(read->TileCount())) {
    error = "the stored layout of tiles is not the geometry's";
    return nullptr;
  }
  std::size_t at = sizeof layout;
  for (std::uint32_t i = 0; i < layout.tiles; ++i) {
    std::uint32_t size = 0;
    if (stored.size() - at < sizeof size) {
      error = "the stored tiles are cut short";
      return nullptr;
    }
    std::memcpy(&size, stored.data() + at, sizeof size);
    at += sizeof size;
    // Detour trusts the counts of a tile's header; a tile shorter than they say is refused first.
    if (size < sizeof(dtMeshHeader) || size > stored.size() - at || size > static_cast<std::uint32_t>(INT32_MAX)) {
      error = "a stored tile is too short";
      return nullptr;
    }
    dtMeshHeader header;
    std::memcpy(&header, stored.data() + at, sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
      error = "a stored tile is not Detour's, or of another version";
      return nullptr;
    }
    if (LaidOutSize(header) > static_cast<long long>(size)) {
      error = "a stored tile is shorter than its header says";
      return nullptr;
    }
    if (header.x < 0 || header.x >= read->_tilesX || header.y < 0 || header.y >= read->_tilesZ || header.layer != 0) {
      error = "a stored tile lies outside the layout";
      return nullptr;
    }
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) {
      error = "no memory for a stored tile";
      return nullptr;
    }
    std::memcpy(data, stored.data() + at, size);
    at += size;
    if (!read->AddTile(data, static_cast<int>(size), error)) return nullptr;
  }
  if (at != stored.size()) {
    error = "the stored mesh runs on past its tiles";
    return nullptr;
  }
  read->Sort(geometry);
  read->_tileFingerprints = read->TileFingerprints(geometry);
  read->Finish();
  if (read->_polygons == 0) {
    error = "the stored mesh has no polygons";
    return nullptr;
  }
  return read;
}

int NavMeshData::PolygonIndex(PolyRef poly) const {
  unsigned int salt = 0, tileIndex = 0, polygon = 0;
  _mesh->decodePolyId(poly, salt, tileIndex, polygon);
  if (tileIndex >= _firstPolygonOfTile.size()) return -1;
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(_mesh)->getTile(static_cast<int>(tileIndex));
  if (!tile->header || polygon >= static_cast<unsigned int>(tile->header->polyCount)) return -1;
  return _firstPolygonOfTile[tileIndex] + static_cast<int>(polygon);
}

void NavMeshData::FindIslands() {
  const dtNavMesh& mesh = *_mesh;
  _firstPolygonOfTile.assign(static_cast<std::size_t>(mesh.getMaxTiles()), 0);
  int total = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    _firstPolygonOfTile[static_cast<std::size_t>(i)] = total;
    if (const dtMeshTile* tile = mesh.getTile(i); tile->header) total += tile->header->polyCount;
  }
  _polygons = total;
  _islandOfPolygon.assign(static_cast<std::size_t>(total), -1);
  _islands.clear();
  std::vector<PolyRef> open;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int first = 0; first < tile->header->polyCount; ++first) {
      const int firstIndex = _firstPolygonOfTile[static_cast<std::size_t>(i)] + first;
      if (_islandOfPolygon[static_cast<std::size_t>(firstIndex)] >= 0) continue;
      const int island = static_cast<int>(_islands.size());
      std::vector<PolyRef>& members = _islands.emplace_back();
      _islandOfPolygon[static_cast<std::size_t>(firstIndex)] = island;
      open.assign(1, base | static_cast<dtPolyRef>(first));
      while (!open.empty()) {
        const PolyRef ref = open.back();
        open.pop_back();
        members.push_back(ref);
        const dtMeshTile* at = nullptr;
        const dtPoly* polygon = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &at, &polygon);
        for (unsigned int link = polygon->firstLink; link != DT_NULL_LINK; link = at->links[link].next) {
          const PolyRef next = at->links[link].ref;
          const int index = next ? PolygonIndex(next) : -1;
          if (index < 0 || _islandOfPolygon[static_cast<std::size_t>(index)] >= 0) continue;
          _islandOfPolygon[static_cast<std::size_t>(index)] = island;
          open.push_back(next);
        }
      }
    }
  }
}

int NavMeshData::IslandOf(PolyRef poly) const {
  if (!_mesh->isValidPolyRef(poly)) return -1;
  const int index = PolygonIndex(poly);
  return index >= 0 ? _islandOfPolygon[static_cast<std::size_t>(index)] : -1;
}

bool NavMeshData::NearestReachable(PolyRef from, Vector3 point, Vector3& onMesh, PolyRef& poly) const {
  const int island = IslandOf(from);
  if (island < 0) return false;
  const float target[3] = {point.x, point.y, point.z};
  float best = -1;
  for (const PolyRef candidate : _islands[static_cast<std::size_t>(island)]) {
    float closest[3];
    if (dtStatusFailed(_query->closestPointOnPoly(candidate, target, closest, nullptr))) continue;
    const float distance = dtVdistSqr(closest, target);
    if (best >= 0 && distance >= best) continue;
    best = distance;
    onMesh = {closest[0], closest[1], closest[2]};
    poly = candidate;
  }
  return best >= 0;
}

bool NavMeshData::FindNearest(Vector3 point, Vector3 halfExtents, Vector3& onMesh, PolyRef& poly) const {
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef found = 0;
  float nearest[3];
  if (dtStatusFailed(_query->findNearestPoly(center, extents, _filter.get(), &found, nearest)) || !found) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  poly = found;
  return true;
}

bool NavMeshData::Nearest(Vector3 point, Vector3 halfExtents, Vector3& onMesh, PolyRef* poly) const {
  // Most points asked about lie close to the mesh: a small box round them is searched
  // first. Detour ranks a polygon by its distance, or by the height over it less the
  // climb when the point stands above it; a polygon outside the small box is at least
  // the box's half size away, or its height less the climb, so a nearest point closer
  // than both is the nearest of the whole box too (and the first such, as Detour
  // visits the small box's polygons in the same order).
  const Vector3 small{std::min(halfExtents.x, NEAR_BOX.x), std::min(halfExtents.y, NEAR_BOX.y),
                      std::min(halfExtents.z, NEAR_BOX.z)};
  PolyRef found = 0;
  if (!(small == halfExtents) && FindNearest(point, small, onMesh, found)) {
    const float overClimb = std::max(0.0f, small.y - _settings.agentMaxClimb);
    const float bound = std::min({small.x * small.x, small.y * small.y, small.z * small.z, overClimb * overClimb});
    if ((onMesh - point).SquaredLength() < bound) {
      if (poly) *poly = found;
      return true;
    }
  }
  if (!FindNearest(point, halfExtents, onMesh, found)) return false;
  if (poly) *poly = found;
  return true;
}

}  // namespace engine
