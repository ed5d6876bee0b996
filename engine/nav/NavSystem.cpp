#include "engine/nav/NavSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStore.h"

namespace engine {
namespace {

// A static inside a function exists from its first use on, whatever the order in which other
// statics are set up.
std::vector<std::pair<const World*, NavSystem*>>& Systems() {
  static std::vector<std::pair<const World*, NavSystem*>> systems;
  return systems;
}

constexpr int FIRST_CAPACITY = 16;          // agents; the crowd doubles when full
constexpr float MAX_AGENT_RADIUS = 1;       // sizes the crowd's neighbour grid
// Half sizes of the box searched: 1 m to each side, 2 m up and down.
constexpr Vector3 PLACE_EXTENTS{1, 2, 1};   // how far an agent's feet may be from the mesh
constexpr Vector3 TARGET_EXTENTS{2, 4, 2};  // and a destination (the player's pivot stands above the floor)
constexpr float ARRIVED = 0.05f;            // metres left that count as there
constexpr float SAME_TARGET = 1e-3f;        // a destination set again this near keeps its path
constexpr float MOVED = 1e-3f;              // an object moved this far by others takes the agent along
constexpr float TURNING_SPEED = 0.1f;       // slower than this it keeps its heading
constexpr int MAX_CORNERS = 256;
constexpr int MAX_PATH = 256;  // polygons: what the crowd's corridors hold

Vector3 Load(const float* v) { return {v[0], v[1], v[2]}; }

void Store(Vector3 p, float* out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

std::string Text(Vector3 p) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << '(' << p.x << ", " << p.y << ", " << p.z << ')';
  return text.str();
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The mesh and the crowd work with feet, the transform with the pivot. With a baseOffset of 1, a
// pivot at height 1 gives feet at 0; the way back adds the offset again.
Vector3 Feet(const NavMeshAgent& agent, Vector3 pivot) { return pivot - Vector3::Up() * agent.baseOffset; }

// The speed limit is passed in rather than read from the agent, because stopping and braking work
// by lowering it. Place passes 0 and leaves the real limit to Prepare.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, float topSpeed) {
  dtCrowdAgentParams params{};
  // std::max(0, x) also turns a NaN from content into 0.
  params.radius = std::max(0.01f, agent.radius);
  params.height = std::max(0.01f, agent.height);
  params.maxAcceleration = std::max(0.0f, agent.acceleration);
  params.maxSpeed = topSpeed;
  // Both ranges grow with the radius: at 0.3 m, neighbours and walls are looked for within 3.6 m,
  // and the path is straightened up to 9 m ahead.
  params.collisionQueryRange = params.radius * 12;
  params.pathOptimizationRange = params.radius * 30;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  return params;
}

// The crowd's requests still under way. Every other state, a failed one included, counts as
// settled.
bool Planning(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Detour allocates the crowd with its own allocator, so it has to go back through dtFreeCrowd, not
// delete.
void NavSystem::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavSystem::NavSystem(World& world, NavBakeSettings settings) : _world(&world), _settings(settings) {
  if (Of(world)) {
    Log::Error("The world already has a navigation system; the second one stays idle");
    return;
  }
  Systems().emplace_back(&world, this);
  world.AddSystem(this);
}

// Agents can outlive the system, so each is detached first and keeps no index into a crowd that is
// going away.
NavSystem::~NavSystem() {
  for (const Ref<NavMeshAgent>& slot : _slots)
    if (NavMeshAgent* agent = slot.Get()) Detach(*agent);
  auto& systems = Systems();
  const auto mine = std::find(systems.begin(), systems.end(), std::pair<const World*, NavSystem*>(_world, this));
  // A second system for the same world was never listed or added, so it has nothing to take back.
  if (mine == systems.end()) return;
  systems.erase(mine);
  _world->RemoveSystem(this);
}

NavSystem* NavSystem::Of(const World& world) {
  for (const auto& [owner, system] : Systems())
    if (owner == &world) return system;
  return nullptr;
}

NavSystem* NavSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? Of(*world) : nullptr;
}

// A non-null result means that the mesh and its crowd both exist, so callers test this one pointer
// before they use either.
const NavMeshData* NavSystem::Mesh() {
  if (_stale) Bake();
  return _crowd ? _data.get() : nullptr;
}

void NavSystem::Bake() {
  _stale = false;
  const auto start = std::chrono::steady_clock::now();
  const NavGeometry geometry = NavGeometry::Collect(*_world);
  // The agents' polygons belong to the old mesh: each is placed again on the new one.
  for (const Ref<NavMeshAgent>& slot : _slots)
    if (NavMeshAgent* agent = slot.Get()) Detach(*agent);
  _slots.clear();
  _crowd.reset();
  _data.reset();
  if (geometry.TriangleCount() > 0 && !_storeFolders.empty())
    _data = StoredMesh(NavMeshStore::Fingerprint(geometry, _settings));
  const bool stored = _data != nullptr;
  if (!_data) _data = NavMeshData::Bake(geometry, _settings, _bakeError);
  const double milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  _world->ForEachLive<NavMeshAgent>([](NavMeshAgent& agent) { agent._offMeshWarned = false; });
  if (!_data) {
    // A scene without marks needs no mesh; its agents say so when they try to move.
    if (geometry.TriangleCount() > 0) Log::Warning("No navigation mesh: ", _bakeError);
    return;
  }
  Log::Info("Navigation mesh: ", _data->PolygonCount(), " polygons from ", geometry.TriangleCount(),
            stored ? " triangles, read from its store in " : " triangles, baked in ", milliseconds, " ms");
  if (!MakeCrowd(FIRST_CAPACITY)) _data.reset();
}

std::uint64_t NavSystem::GeometryFingerprint() {
  return NavMeshStore::Fingerprint(NavGeometry::Collect(*_world), _settings);
}

std::unique_ptr<NavMeshData> NavSystem::StoredMesh(std::uint64_t fingerprint) {
  const int index = _world->CurrentSceneIndex();
  const SceneInfo* scene = _world->Scenes().Find(index);
  if (!scene) return nullptr;
  for (const std::filesystem::path& folder : _storeFolders) {
    const std::filesystem::path file = folder / (scene->name + NavMeshStore::EXTENSION);
    NavMeshStore::Outcome outcome = NavMeshStore::Outcome::Missing;
    std::string error;
    std::unique_ptr<NavMeshData> mesh = NavMeshStore::Read(file, fingerprint, _settings, outcome, error);
    switch (outcome) {
      case NavMeshStore::Outcome::Read:
        return mesh;
      case NavMeshStore::Outcome::Missing:
        continue;
      case NavMeshStore::Outcome::Stale:
        if (_staleNotedScene != index)
          Log::Info("The stored navigation mesh ", file.string(), " was baked from other geometry than scene '",
                    scene->name, "' has now: baking it again");
        _staleNotedScene = index;
        return nullptr;
      case NavMeshStore::Outcome::Damaged:
        Log::Warning("The stored navigation mesh ", file.string(), " is refused (", error, "): baking it again");
        return nullptr;
    }
  }
  return nullptr;
}

// Serves the first crowd after a bake and each later growth. The crowd's size is fixed when it is
// made, so growing means a new crowd, with the agents placed again from their transforms under new
// indices and their paths planned anew. On failure the agents stay detached and both the crowd and
// _slots are empty.
bool NavSystem::MakeCrowd(int capacity) {
  // Taken out first, because Place writes into _slots while this list is walked.
  std::vector<Ref<NavMeshAgent>> agents = std::move(_slots);
  for (const Ref<NavMeshAgent>& slot : agents)
    if (NavMeshAgent* agent = slot.Get()) Detach(*agent);
  // One entry for each possible crowd index, so an index from addAgent can be used here without a
  // range check.
  _slots.assign(static_cast<std::size_t>(capacity), {});
  _crowd.reset(dtAllocCrowd());
  if (!_crowd || !_crowd->init(capacity, MAX_AGENT_RADIUS, &_data->Mesh())) {
    _bakeError = "Detour could not make the crowd of agents";
    Log::Error(_bakeError);
    _crowd.reset();
    _slots.clear();
    return false;
  }
  // ParamsOf leaves the filter type at 0, so this one filter holds for every agent and keeps them
  // on walkable polygons.
  _crowd->getEditableFilter(0)->setIncludeFlags(NavMeshData::WALKABLE);
  for (const Ref<NavMeshAgent>& slot : agents)
    if (NavMeshAgent* agent = slot.Get()) Place(*agent, Feet(*agent, agent->GetTransform().Position()));
  return true;
}

void NavSystem::FrameStep(float seconds) {
  if (!Mesh()) return;
  _world->ForEachLive<NavMeshAgent>([&](NavMeshAgent& agent) { Prepare(agent); });
  // When no time has passed the crowd is not run, but agents are still placed and followed.
  if (seconds > 0) _crowd->update(seconds, nullptr);
  _world->ForEachLive<NavMeshAgent>([&](NavMeshAgent& agent) { Follow(agent, seconds); });
}

bool NavSystem::SamplePosition(Vector3 source, float maxDistance, NavMeshHit& hit) {
  // Written as a negated comparison so that a distance of NaN is refused too.
  if (!(maxDistance >= 0) || !Finite(source) || !Mesh()) return false;
  Vector3 onMesh;
  if (!_data->Nearest(source, Vector3::One() * maxDistance, onMesh)) return false;
  const float distance = Vector3::Distance(source, onMesh);
  // The box searched reaches farther at its corners than maxDistance. With 1 m, a point 0.9 m off
  // along two axes is inside the box but about 1.27 m away, and is refused here.
  if (distance > maxDistance) return false;
  hit = {onMesh, distance};
  return true;
}

// ------------------------------------------------------------------ agents

bool NavSystem::EnsurePlaced(NavMeshAgent& agent) {
  if (agent._slot >= 0) return true;
  if (!agent.IsActiveAndEnabled()) return false;
  if (!Mesh()) {
    // Said once. The flag is cleared by a new bake, by a successful placement and by Remove.
    if (!agent._offMeshWarned)
      Log::Warning("NavMeshAgent on '", agent.Name(),
                   "' has no navigation mesh to walk on: ", _bakeError.empty() ? "the scene has none" : _bakeError);
    agent._offMeshWarned = true;
    return false;
  }
  const Vector3 feet = Feet(agent, agent.GetTransform().Position());
  // Tried here already: it waits to be moved.
  if (agent._offMeshWarned && Vector3::Distance(feet, agent._offMeshAt) < MOVED) return false;
  return Place(agent, feet);
}

// Adds the agent to the crowd at the mesh point nearest its feet and moves its object there, so
// success can shift the transform. The agent must be out of the crowd already: an old slot is not
// freed here. A remembered destination is taken up again.
bool NavSystem::Place(NavMeshAgent& agent, Vector3 feet) {
  Vector3 onMesh;
  if (!_crowd || !Finite(feet) || !_data->Nearest(feet, PLACE_EXTENTS, onMesh)) {
    if (!agent._offMeshWarned)
      Log::Warning("NavMeshAgent on '", agent.Name(), "' is off the navigation mesh at ", Text(feet),
                   ": it stands still until it is warped or moved onto the mesh");
    // EnsurePlaced compares the feet with this place, so the search is repeated only once the
    // agent has moved by at least 1 mm.
    agent._offMeshAt = feet;
    agent._offMeshWarned = true;
    return false;
  }
  float position[3];
  Store(onMesh, position);
  const dtCrowdAgentParams params = ParamsOf(agent, 0);
  int slot = _crowd->addAgent(position, &params);
  // The crowd is full: 16 places become 32, then 64. MakeCrowd puts the former agents back first;
  // this one is not in _slots yet, so it is added after them.
  if (slot < 0) {
    if (!MakeCrowd(static_cast<int>(_slots.size()) * 2)) return false;
    slot = _crowd->addAgent(position, &params);
    if (slot < 0) return false;
  }
  agent._slot = slot;
  agent._offMeshWarned = false;
  _slots[static_cast<std::size_t>(slot)] = &agent;
  Transform& transform = agent.GetTransform();
  transform.SetPosition(onMesh + Vector3::Up() * agent.baseOffset);
  // Prepare takes a difference from this position for a move by other code. Reading it back after
  // SetPosition keeps any difference the setter makes from counting as one.
  agent._placedAt = transform.Position();
  if (agent._hasDestination) {
    // Placed again (a new mesh, or moved by others): the same destination, planned anew.
    Vector3 target;
    NavMeshData::PolyRef poly = 0;
    // Request needs the slot set above, since the search starts from the agent's polygon in the
    // crowd. If it fails, the agent is still placed, only without a destination.
    if (_data->Nearest(agent._destination, TARGET_EXTENTS, target, &poly) && Request(agent, target, poly)) return true;
    ForgetPath(agent);
  }
  // A request for zero velocity tells the agent to stand, rather than leaving it without any
  // request.
  const float still[3] = {0, 0, 0};
  _crowd->requestMoveVelocity(slot, still);
  return true;
}

// Expects a placed agent and a destination already on the mesh, in polygon `poly`. The agent's
// fields change only once a plan or a request is accepted, so a refusal leaves the former
// destination as it was.
bool NavSystem::Request(NavMeshAgent& agent, Vector3 destination, std::uint32_t poly) {
  // Where no way leads, it aims at the nearest point it can reach (the crowd's own
  // partial paths stop wherever its search happened to end).
  const dtPolyRef from = _crowd->getAgent(agent._slot)->corridor.getFirstPoly();
  const bool reachable = _data->Connected(from, poly);
  Vector3 aim = destination;
  NavMeshData::PolyRef aimPoly = poly;
  if (!reachable && !_data->NearestReachable(from, destination, aim, aimPoly)) return false;
  const bool planned = PlanNow(agent, aim, aimPoly);
  if (!planned) {
    float position[3];
    Store(aim, position);
    if (!_crowd->requestMoveTarget(agent._slot, aimPoly, position)) return false;
  }
  // The place asked for is kept, not the aim: SetDestination recognises a repeated order by it,
  // and a placement on a new mesh tries for it again, where a way may have opened.
  agent._destination = destination;
  agent._hasDestination = true;
  agent._pathPending = !planned;
  agent._partial = !reachable;
  // Said once while it keeps aiming at places it cannot reach (a chase sets one every frame).
  if (!reachable && !agent._partialWarned)
    Log::Warning("NavMeshAgent on '", agent.Name(), "' cannot reach ", Text(destination),
                 ": it goes to the nearest point it can reach, ", Text(aim));
  agent._partialWarned = !reachable;
  return true;
}

bool NavSystem::PlanNow(NavMeshAgent& agent, Vector3 aim, std::uint32_t aimPoly) {
  // The whole path at once: the crowd's own planner starts each request with a short
  // search and finishes it over later frames, so a target set every frame (a chase)
  // would never get more than the start of a path. Only a path too long for one
  // search is left to it.
  dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._slot);
  const float end[3] = {aim.x, aim.y, aim.z};
  dtPolyRef path[MAX_PATH];
  int count = 0;
  const dtStatus status = _data->Query().findPath(crowdAgent->corridor.getFirstPoly(), aimPoly, crowdAgent->npos, end,
                                                  &_data->Filter(), path, &count, MAX_PATH);
  if (dtStatusFailed(status) || count == 0 || path[count - 1] != aimPoly) return false;
  // The walls the agent keeps clear of are those around where it stands, not along its
  // path; the path starts where it stands, so they stay (a target set every frame
  // would otherwise gather them again every frame).
  crowdAgent->corridor.setCorridor(end, path, count);
  crowdAgent->targetRef = aimPoly;
  Store(aim, crowdAgent->targetPos);
  crowdAgent->targetPathqRef = DT_PATHQ_INVALID;
  crowdAgent->targetReplan = false;
  crowdAgent->targetReplanTime = 0;
  crowdAgent->targetState = DT_CROWDAGENT_TARGET_VALID;
  return true;
}

bool NavSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  if (!EnsurePlaced(agent)) return false;
  Vector3 onMesh;
  NavMeshData::PolyRef poly = 0;
  if (!Finite(target) || !_data->Nearest(target, TARGET_EXTENTS, onMesh, &poly)) {
    // Said once, until a target near the mesh is given.
    if (!agent._targetWarned)
      Log::Warning("NavMeshAgent on '", agent.Name(), "' cannot go to ", Text(target),
                   ": no navigation mesh lies near it");
    agent._targetWarned = true;
    return false;
  }
  agent._targetWarned = false;
  // Both points lie on the mesh, so a target 1.7 m above the floor matches the floor point stored
  // by the last call. The path is then kept, even one still being planned.
  if (agent._hasDestination && Vector3::Distance(onMesh, agent._destination) < SAME_TARGET) return true;
  return Request(agent, onMesh, poly);
}

void NavSystem::ResetPath(NavMeshAgent& agent) {
  ForgetPath(agent);
  agent._partialWarned = false;
  // Outside the crowd there is nothing to stop; with the destination forgotten, a later placement
  // does not resume it.
  if (agent._slot < 0) return;
  const float still[3] = {0, 0, 0};
  _crowd->requestMoveVelocity(agent._slot, still);
}

bool NavSystem::Warp(NavMeshAgent& agent, Vector3 position) {
  Vector3 onMesh;
  // Checked before anything is removed, so a refused warp leaves the agent's slot and path
  // untouched.
  if (!Mesh() || !Finite(position) || !_data->Nearest(Feet(agent, position), PLACE_EXTENTS, onMesh)) {
    Log::Warning("NavMeshAgent on '", agent.Name(), "' cannot be warped to ", Text(position),
                 ": no navigation mesh lies within ", PLACE_EXTENTS.x, " m; it stays where it is");
    return false;
  }
  // Forgets the destination as well, unlike a move that Prepare notices.
  Remove(agent);
  return Place(agent, onMesh);
}

void NavSystem::Remove(NavMeshAgent& agent) {
  if (agent._slot >= 0 && _crowd) {
    _crowd->removeAgent(agent._slot);
    _slots[static_cast<std::size_t>(agent._slot)].Reset();
  }
  Detach(agent);
  ForgetPath(agent);
  agent._partialWarned = false;
  agent._offMeshWarned = false;
}

// Changes only the agent's side: callers free the crowd's slot or drop the whole crowd. The
// destination stays, so that Place can resume it.
void NavSystem::Detach(NavMeshAgent& agent) { agent._slot = -1; }

void NavSystem::ForgetPath(NavMeshAgent& agent) { agent._hasDestination = agent._pathPending = agent._partial = false; }

// The length of the way still to walk, along the corners of the agent's corridor. Outside the
// crowd, or while the path is being planned, there is no corridor to the destination to measure,
// so the straight line stands in.
float NavSystem::RemainingDistance(const NavMeshAgent& agent) const {
  if (!agent._hasDestination) return 0;
  if (agent._slot < 0 || !_crowd) return Vector3::Distance(Feet(agent, agent._placedAt), agent._destination);
  const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._slot);
  if (agent._pathPending) return Vector3::Distance(Load(crowdAgent->npos), agent._destination);
  const dtPathCorridor& corridor = crowdAgent->corridor;
  float corners[MAX_CORNERS * 3];
  unsigned char flags[MAX_CORNERS];
  dtPolyRef polys[MAX_CORNERS];
  int count = 0;
  const dtStatus status =
      _data->Query().findStraightPath(crowdAgent->npos, corridor.getTarget(), corridor.getPath(),
                                      corridor.getPathCount(), corners, flags, polys, &count, MAX_CORNERS, 0);
  Vector3 from = Load(crowdAgent->npos);
  // The corridor's end, not _destination: an agent sent to the nearest point it can reach comes to
  // 0 there.
  const Vector3 end = Load(corridor.getTarget());
  if (dtStatusFailed(status) || count == 0) return Vector3::Distance(from, end);
  // An agent at (0, 0, 0) with a corner at (3, 0, 0) and its end at (3, 0, 4) has 3 + 4 = 7 m
  // left, where the straight line would give 5.
  float total = 0;
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = Load(&corners[i * 3]);
    total += Vector3::Distance(from, corner);
    from = corner;
  }
  // More corners than the buffer holds: the rest counts as a straight line.
  if (!(flags[count - 1] & DT_STRAIGHTPATH_END)) total += Vector3::Distance(from, end);
  // Close enough is there: a stopping distance of 0 is reached.
  return total <= ARRIVED ? 0 : total;
}

Vector3 NavSystem::Velocity(const NavMeshAgent& agent) const {
  if (agent._slot < 0 || !_crowd) return Vector3::Zero();
  return Load(_crowd->getAgent(agent._slot)->vel);
}

void NavSystem::SetVelocity(NavMeshAgent& agent, Vector3 velocity) {
  // A NaN or an infinity would spread from the velocity into the agent's position.
  if (!Finite(velocity)) {
    Log::Error("NavMeshAgent on '", agent.Name(), "' refuses the velocity ", Text(velocity));
    return;
  }
  if (agent._slot < 0) return;
  dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(agent._slot);
  // The actual velocity, the one adjusted for avoidance and the desired one are set alike, so that
  // none keeps a value from before.
  Store(velocity, crowdAgent->vel);
  Store(velocity, crowdAgent->nvel);
  Store(velocity, crowdAgent->dvel);
}

// The limit Prepare gives the crowd for this frame. When braking, it is the square root of 2 *
// acceleration * distance: with an acceleration of 8, 1.5 m left and a stopping distance of 0.5,
// that is sqrt(2 * 8 * 1) = 4 m/s, or the agent's own speed if lower.
float NavSystem::TopSpeed(const NavMeshAgent& agent) const {
  if (agent.isStopped) return 0;
  const float speed = std::max(0.0f, agent.speed);
  // While a path is pending, the distance left is only a straight line, which could stop an agent
  // beside a wall with a long way still to go.
  if (!agent._hasDestination || agent._pathPending) return speed;
  const float stopping = std::max(0.0f, agent.stoppingDistance);
  const float remaining = RemainingDistance(agent);
  // Beyond this line more is left than the stopping distance, so the root below is not taken of a
  // negative number.
  if (remaining <= std::max(stopping, ARRIVED)) return 0;
  if (!agent.autoBraking) return speed;
  // The speed from which its acceleration stops it just at the stopping distance.
  return std::min(speed, std::sqrt(2 * std::max(0.0f, agent.acceleration) * (remaining - stopping)));
}

void NavSystem::Prepare(NavMeshAgent& agent) {
  if (agent._slot >= 0) {
    const Vector3 now = agent.GetTransform().Position();
    // Place and Follow both set _placedAt, so a larger difference comes from other code. A shift
    // of 1 mm or less is ignored, and Follow writes over it.
    if (Vector3::Distance(now, agent._placedAt) > MOVED) {
      // Moved by other code (a teleport, a nudge): the agent goes along, keeping its
      // destination and its speed.
      const Vector3 velocity = Velocity(agent);
      // The crowd has no call to move an agent, so it is taken out and added at the new place.
      // Detach is used instead of Remove to keep the destination; if Place fails, it is resumed
      // once the agent is placed again.
      _crowd->removeAgent(agent._slot);
      _slots[static_cast<std::size_t>(agent._slot)].Reset();
      Detach(agent);
      if (Place(agent, Feet(agent, now))) SetVelocity(agent, velocity);
    }
  } else {
    EnsurePlaced(agent);
  }
  if (agent._slot < 0) return;
  // Worked out each frame, because the braking limit falls as the way gets shorter.
  const dtCrowdAgentParams params = ParamsOf(agent, TopSpeed(agent));
  _crowd->updateAgentParameters(agent._slot, &params);
}

void NavSystem::Follow(NavMeshAgent& agent, float seconds) {
  if (agent._slot < 0) return;
  const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._slot);
  if (crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) {
    const Vector3 feet = Feet(agent, agent._placedAt);
    Log::Warning("NavMeshAgent on '", agent.Name(), "' lost the navigation mesh at ", Text(feet),
                 ": it stands still until it is warped or moved onto the mesh");
    // Remove clears the off-mesh flag, so the flag is set after it. In the other order
    // EnsurePlaced would not know the place as tried, and would search there again.
    Remove(agent);
    agent._offMeshAt = feet;
    agent._offMeshWarned = true;
    return;
  }
  Transform& transform = agent.GetTransform();
  const Vector3 position = Load(crowdAgent->npos) + Vector3::Up() * agent.baseOffset;
  // An agent at rest leaves its transform unwritten.
  if (position != transform.Position()) transform.SetPosition(position);
  agent._placedAt = transform.Position();
  ReportPath(agent);
  if (agent.updateRotation) Turn(agent, Load(crowdAgent->vel), seconds);
}

// Concerns only paths left to the crowd's planner, since one planned at once is not marked
// pending.
void NavSystem::ReportPath(NavMeshAgent& agent) {
  if (!agent._pathPending) return;
  const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent._slot);
  if (Planning(crowdAgent->targetState)) return;
  agent._pathPending = false;
  // Settled without a valid target, the agent is made to stand and its destination is forgotten,
  // so setting the same one again starts a new search.
  if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) {
    Log::Warning("NavMeshAgent on '", agent.Name(), "' found no path to ", Text(agent._destination));
    ResetPath(agent);
    return;
  }
  // A way longer than the crowd's corridor holds ends short of the target; the crowd
  // plans the rest as the agent nears that end, so it still gets there.
}

void NavSystem::Turn(NavMeshAgent& agent, Vector3 velocity, float seconds) {
  // Without the height, the agent stays upright on slopes and steps.
  const Vector3 flat{velocity.x, 0, velocity.z};
  if (seconds <= 0 || flat.Length() < TURNING_SPEED) return;
  Transform& transform = agent.GetTransform();
  const Quaternion current = transform.Rotation();
  const Quaternion wanted = Quaternion::LookRotation(flat.Normalized());
  const float angle = Quaternion::Angle(current, wanted);
  // Also keeps an angle of zero out of the division below.
  if (angle < 1e-3f) return;
  // Turns at most this much in one frame: with 90 degrees to go, an angularSpeed of 120 and 0.1 s,
  // the step is 12 and the Slerp covers 12 / 90 of the way.
  const float step = std::max(0.0f, agent.angularSpeed) * seconds;
  transform.SetRotation(step >= angle ? wanted : Quaternion::Slerp(current, wanted, step / angle));
}

}  // namespace engine
