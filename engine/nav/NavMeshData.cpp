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

// PolyRef values go to and from Detour without a cast, so a narrower type on either side would cut
// references short.
static_assert(sizeof(dtPolyRef) == sizeof(NavMeshData::PolyRef), "Detour built with 32-bit polygon references");

// The query's node pool, which bounds how far a single path search can spread.
constexpr int QUERY_NODES = 2048;
// Detour refuses tile data with more than 6 vertices per polygon, so this must not grow.
constexpr int MAX_VERTS_PER_POLY = 6;
// A grid above this many columns (a stray far-off plane) is read coarser instead.
constexpr double MAX_GRID_CELLS = 2048.0 * 2048.0;

// Recast reports through its context; its errors reach our log.
class BakeContext : public rcContext {
 public:
  // The false turns off both logging and timers; logging is then turned on again, since doLog
  // would not be called without it.
  BakeContext() : rcContext(false) { enableLog(true); }
  std::string lastError;

 protected:
  // Warnings and progress messages are dropped, and a later error replaces an earlier one.
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<std::size_t>(length));
  }
};

// Ties each Recast type to its own free function, so that an early return from any stage releases
// what was allocated so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig ConfigFor(const NavGeometry& geometry, const NavBakeSettings& settings) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  const double area = static_cast<double>(geometry.boundsMax.x - geometry.boundsMin.x) *
                      static_cast<double>(geometry.boundsMax.z - geometry.boundsMin.z);
  // Example: a plane of 4096 by 4096 m at 0.3 m cells needs about 186 million columns, so the cell
  // becomes sqrt(16777216 / 4194304) = 2 m. This has to come before the values below, which are
  // worked out from the cell size.
  if (area / (config.cs * config.cs) > MAX_GRID_CELLS) {
    config.cs = static_cast<float>(std::sqrt(area / MAX_GRID_CELLS));
    Log::Warning("The navigation mesh covers ", area, " square metres; it is read on a ", config.cs,
                 " m grid instead of ", settings.cellSize, " m");
  }
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // From here lengths become whole cells. Height and radius round up and climb rounds down, so
  // rounding does not let an agent through a gap too low or up a step too high: a climb of 0.5 m
  // at 0.2 m cells gives 2 cells, or 0.4 m.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Edges are split at about 12 m. For cells larger than that the result is 0, which Recast takes
  // as no splitting.
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  // Region sizes count cells, so they grow with the grid: 64 cells are 5.76 square metres at 0.3 m
  // but 256 at 2 m. Separate patches below this size are dropped from the mesh.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  config.maxVertsPerPoly = MAX_VERTS_PER_POLY;
  // Unlike the limits above, these two are in metres.
  config.detailSampleDist = 6 * config.cs;
  config.detailSampleMaxError = config.ch;
  const Vector3 low = geometry.boundsMin;
  const Vector3 high = geometry.boundsMax;
  const float bmin[3] = {low.x, low.y, low.z};
  const float bmax[3] = {high.x, high.y, high.z};
  rcVcopy(config.bmin, bmin);
  rcVcopy(config.bmax, bmax);
  // The grid lies flat: config.height is the number of cells along z, not upwards.
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

// Ground inside a closed shape (the floor under a tall box) is none: an agent standing
// there would have its middle inside the shape.
void ClearInsides(const NavGeometry& geometry, float probe, rcCompactHeightfield& ground) {
  const float cs = ground.cs;
  // A bound on the far edge falls one past the last cell, hence the clamp: 10 m at 0.5 m cells
  // gives 20, which becomes 19 in a grid of 20.
  auto cell = [&](float world, int axis, int cells) {
    return std::clamp(static_cast<int>(std::floor((world - ground.bmin[axis]) / cs)), 0, cells - 1);
  };
  for (const NavGeometry::Solid& solid : geometry.solids) {
    const int x0 = cell(solid.boundsMin.x, 0, ground.width), x1 = cell(solid.boundsMax.x, 0, ground.width);
    const int z0 = cell(solid.boundsMin.z, 2, ground.height), z1 = cell(solid.boundsMax.z, 2, ground.height);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const rcCompactCell& column = ground.cells[x + z * ground.width];
        const unsigned int end = column.index + static_cast<unsigned int>(column.count);
        for (unsigned int i = column.index; i < end; ++i) {
          if (ground.areas[i] == RC_NULL_AREA) continue;
          // The point half an agent's height above the span's floor, at the centre of its column.
          // For a 2 m agent and a 3 m box on the floor, the probe 1 m above the floor is inside
          // and the span goes; 1 m above the box's top it is outside, and the top stays ground.
          const Vector3 middle{ground.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                               ground.bmin[1] + static_cast<float>(ground.spans[i].y) * ground.ch + probe,
                               ground.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
          if (solid.Contains(middle)) ground.areas[i] = RC_NULL_AREA;
        }
      }
    }
  }
}

// The ground agents can stand on: rasterized, filtered, eroded by the agent's radius.
CompactHeightfield Ground(BakeContext& context, const rcConfig& config, const NavGeometry& geometry,
                          const NavBakeSettings& settings) {
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                                     config.ch))
    return nullptr;
  std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.TriangleCount()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(), geometry.VertexCount(),
                          geometry.triangles.data(), geometry.TriangleCount(), areas.data());
  // Must follow the slope marking, which would set these triangles walkable again. They are still
  // rasterized, so they block the way without being ground.
  for (std::size_t i = 0; i < areas.size(); ++i)
    if (!geometry.walkable[i]) areas[i] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.VertexCount(), geometry.triangles.data(),
                            areas.data(), geometry.TriangleCount(), *solid, config.walkableClimb))
    return nullptr;
  // This filter makes low obstacles walkable when they are within a climb of the ground beside
  // them. It runs ahead of the other two because it could bring back ledges they had removed.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield ground(rcAllocCompactHeightfield());
  if (!ground || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *ground))
    return nullptr;
  // Done before the erosion, so that agents also keep their radius away from the cleared insides,
  // and before the regions, which are built from what is still ground.
  ClearInsides(geometry, settings.agentHeight / 2, *ground);
  // The regions are grown from the distance field, so it is built first. The 0 is the border
  // width: a lone tile has no neighbours to overlap.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *ground) || !rcBuildDistanceField(&context, *ground) ||
      !rcBuildRegions(&context, *ground, 0, config.minRegionArea, config.mergeRegionArea))
    return nullptr;
  return ground;
}

// Detour's tile data for the ground's polygons; nullptr when there are none.
unsigned char* TileData(BakeContext& context, const rcConfig& config, const NavBakeSettings& settings,
                        rcCompactHeightfield& ground, int& size, int& polygons) {
  ContourSet contours(rcAllocContourSet());
  PolyMesh mesh(rcAllocPolyMesh());
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!contours || !mesh || !detail ||
      !rcBuildContours(&context, ground, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh) ||
      !rcBuildPolyMeshDetail(&context, *mesh, ground, config.detailSampleDist, config.detailSampleMaxError, *detail))
    return nullptr;
  // Handed out before the check, so that Bake can tell ground without polygons from a failure
  // further on.
  polygons = mesh->npolys;
  if (polygons == 0) return nullptr;
  // Polygons start with no flags, and a filter lets none of those through.
  for (int i = 0; i < mesh->npolys; ++i)
    if (mesh->areas[i] == RC_WALKABLE_AREA) mesh->flags[i] = NavMeshData::WALKABLE;

  // Fields not set here stay zero, which means no off-mesh connections and a tile at grid position
  // 0, 0.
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
  // Detour wants these in metres, so they come from the settings and not from the cell counts in
  // config.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The tree speeds up the box search behind Nearest.
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  // The buffer is Detour's own copy, so the Recast meshes can be freed on return. The caller must
  // release it with dtFree or hand it to a mesh.
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    // Detour only returns false and does not log to the context, so the message is set by hand.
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

// The query points into the mesh, so it goes first. Both functions accept null, as a failed
// allocation in Bake leaves behind.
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
  BakeContext context;
  const rcConfig config = ConfigFor(geometry, settings);
  CompactHeightfield ground = Ground(context, config, geometry, settings);
  int size = 0;
  int polygons = 0;
  unsigned char* data = ground ? TileData(context, config, settings, *ground, size, polygons) : nullptr;
  if (!data) {
    error = !context.lastError.empty() ? context.lastError
            : polygons == 0            ? "its colliders give no ground an agent can stand on"
                                       : "the bake failed";
    return nullptr;
  }
  return FromTile(data, size, settings, error);
}

std::unique_ptr<NavMeshData> NavMeshData::FromTile(unsigned char* data, int size, const NavBakeSettings& settings,
                                                   std::string& error) {
  std::unique_ptr<NavMeshData> baked(new NavMeshData());
  baked->_settings = settings;
  baked->_mesh = dtAllocNavMesh();
  if (!baked->_mesh || dtStatusFailed(baked->_mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns the data only once it has taken it
    error = "Detour could not hold the baked tile";
    return nullptr;
  }
  baked->_query = dtAllocNavMeshQuery();
  if (!baked->_query || dtStatusFailed(baked->_query->init(baked->_mesh, QUERY_NODES))) {
    error = "Detour could not make a query over the mesh";
    return nullptr;
  }
  baked->_polygons = static_cast<const dtNavMesh*>(baked->_mesh)->getTile(0)->header->polyCount;
  baked->_filter = std::make_unique<dtQueryFilter>();
  baked->_filter->setIncludeFlags(NavMeshData::WALKABLE);
  baked->FindIslands();
  return baked;
}

std::unique_ptr<NavMeshData> NavMeshData::FromStored(std::span<const unsigned char> tile,
                                                     const NavBakeSettings& settings, std::string& error) {
  // Detour trusts the counts of a tile's header; a tile shorter than they say is refused first.
  if (tile.size() < sizeof(dtMeshHeader) || tile.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = "the stored tile is too short";
    return nullptr;
  }
  dtMeshHeader header;
  std::memcpy(&header, tile.data(), sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
    error = "the stored tile is not Detour's, or of another version";
    return nullptr;
  }
  if (LaidOutSize(header) > static_cast<long long>(tile.size())) {
    error = "the stored tile is shorter than its header says";
    return nullptr;
  }
  const int size = static_cast<int>(tile.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
  if (!data) {
    error = "no memory for the stored tile";
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  return FromTile(data, size, settings, error);
}

std::span<const unsigned char> NavMeshData::Tile() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(_mesh)->getTile(0);
  return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

// Flood fill over the polygon links. With polygons 0 and 1 linked and 2 apart, the islands are {0,
// 1} and {2}, and _islandOfPolygon reads 0, 0, 1.
void NavMeshData::FindIslands() {
  // One tile: polygon i has the reference base | i.
  const dtNavMesh& mesh = *_mesh;
  const dtMeshTile* tile = mesh.getTile(0);
  const dtPolyRef base = mesh.getPolyRefBase(tile);
  const int count = tile->header->polyCount;
  _islandOfPolygon.assign(static_cast<std::size_t>(count), -1);
  for (int first = 0; first < count; ++first) {
    if (_islandOfPolygon[static_cast<std::size_t>(first)] >= 0) continue;
    const int island = static_cast<int>(_islands.size());
    std::vector<PolyRef>& members = _islands.emplace_back();
    std::vector<int> open{first};
    // Polygons are marked when pushed, not when popped, so that none enters the list twice.
    _islandOfPolygon[static_cast<std::size_t>(first)] = island;
    while (!open.empty()) {
      const int index = open.back();
      open.pop_back();
      members.push_back(base | static_cast<dtPolyRef>(index));
      const dtPoly& polygon = tile->polys[index];
      for (unsigned int link = polygon.firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
        const int next = static_cast<int>(mesh.decodePolyIdPoly(tile->links[link].ref));
        if (next < 0 || next >= count || _islandOfPolygon[static_cast<std::size_t>(next)] >= 0) continue;
        _islandOfPolygon[static_cast<std::size_t>(next)] = island;
        open.push_back(next);
      }
    }
  }
}

// Gives -1 for a reference the mesh does not hold, such as 0.
int NavMeshData::IslandOf(PolyRef poly) const {
  if (!_mesh->isValidPolyRef(poly)) return -1;
  const std::size_t index = _mesh->decodePolyIdPoly(poly);
  return index < _islandOfPolygon.size() ? _islandOfPolygon[index] : -1;
}

// Tries every polygon of the island, however far from the point, so the cost grows with the
// island's size. Nearest means straight-line distance, not the length of the walk.
bool NavMeshData::NearestReachable(PolyRef from, Vector3 point, Vector3& onMesh, PolyRef& poly) const {
  const int island = IslandOf(from);
  if (island < 0) return false;
  const float target[3] = {point.x, point.y, point.z};
  float best = -1;
  for (const PolyRef candidate : _islands[static_cast<std::size_t>(island)]) {
    float closest[3];
    if (dtStatusFailed(_query->closestPointOnPoly(candidate, target, closest, nullptr))) continue;
    const float distance = dtVdistSqr(closest, target);
    // A negative best means nothing found yet. On a tie the earlier polygon stays: squared
    // distances 9, 4, 4 pick the second.
    if (best >= 0 && distance >= best) continue;
    best = distance;
    onMesh = {closest[0], closest[1], closest[2]};
    poly = candidate;
  }
  return best >= 0;
}

bool NavMeshData::Nearest(Vector3 point, Vector3 halfExtents, Vector3& onMesh, PolyRef* poly) const {
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef found = 0;
  float nearest[3];
  // Detour reports success even when the box holds no polygon, leaving the reference 0, so both
  // are checked. On false the outputs are left as they were.
  if (dtStatusFailed(_query->findNearestPoly(center, extents, _filter.get(), &found, nearest)) || !found) return false;
  onMesh = {nearest[0], nearest[1], nearest[2]};
  if (poly) *poly = found;
  return true;
}

}  // namespace engine
