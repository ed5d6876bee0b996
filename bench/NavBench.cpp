// Navigation on a house of the size the game's scenes have (22 x 16 m, six rooms
// joined by doorways, furniture): baking its mesh from the marked colliders, and a
// frame of N agents walking between the rooms as one crowd.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

using engine::Vector3;

constexpr float WIDTH = 22;
constexpr float DEPTH = 16;
constexpr float WALL = 0.2f;
constexpr float DOOR = 1.2f;

class House {
 public:
  House() : _nav(_world) {
    engine::SceneObject& house = _world.CreateObject("House");
    house.AddComponent<engine::NavMeshStatic>();
    _root = &house;
    Box({0, -0.25f, 0}, {WIDTH, 0.5f, DEPTH});
    // Outer walls, then two rows of three rooms: walls across x at z = 0, along z at x = +-WIDTH/6.
    Box({0, 1.5f, DEPTH / 2}, {WIDTH, 3, WALL});
    Box({0, 1.5f, -DEPTH / 2}, {WIDTH, 3, WALL});
    Box({WIDTH / 2, 1.5f, 0}, {WALL, 3, DEPTH});
    Box({-WIDTH / 2, 1.5f, 0}, {WALL, 3, DEPTH});
    for (float x : {-WIDTH / 3, 0.0f, WIDTH / 3}) {
      const float half = (WIDTH / 3 - DOOR) / 2;
      Box({x - DOOR / 2 - half / 2, 1.5f, 0}, {half, 3, WALL});
      Box({x + DOOR / 2 + half / 2, 1.5f, 0}, {half, 3, WALL});
    }
    for (float x : {-WIDTH / 6, WIDTH / 6}) {
      for (float z : {-DEPTH / 4, DEPTH / 4}) {
        const float half = (DEPTH / 2 - DOOR) / 2;
        Box({x, 1.5f, z - DOOR / 2 - half / 2}, {WALL, 3, half});
        Box({x, 1.5f, z + DOOR / 2 + half / 2}, {WALL, 3, half});
      }
    }
    // Furniture: a table, a bed-sized block and a round column in each room.
    for (const Vector3& room : Rooms()) {
      Box(room + Vector3{1.5f, 0.4f, 1.5f}, {1.2f, 0.8f, 0.8f});
      Box(room + Vector3{-1.8f, 0.3f, -1.5f}, {1.0f, 0.6f, 2.0f});
      engine::SceneObject& column = _world.CreateObject("Column", _root);
      column.GetTransform().SetPosition(room + Vector3{0.8f, 1.5f, -2.2f});
      column.AddComponent<engine::CapsuleCollider>()->height = 3;
    }
  }

  static std::vector<Vector3> Rooms() {
    std::vector<Vector3> rooms;
    for (float x : {-WIDTH / 3, 0.0f, WIDTH / 3})
      for (float z : {-DEPTH / 4, DEPTH / 4}) rooms.push_back({x, 0, z});
    return rooms;
  }

  engine::World& World() { return _world; }
  engine::NavSystem& Nav() { return _nav; }

 private:
  void Box(Vector3 center, Vector3 size) {
    engine::SceneObject& box = _world.CreateObject("Part", _root);
    box.GetTransform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>()->size = size;
  }

  engine::World _world;
  engine::NavSystem _nav;
  engine::SceneObject* _root = nullptr;
};

// The whole mesh, every tile, from the house's geometry.
void BM_NavBake(benchmark::State& state) {
  House house;
  std::string error;
  for (auto _ : state) {
    const std::unique_ptr<engine::NavMeshData> mesh =
        engine::NavMeshData::Bake(engine::NavGeometry::Collect(house.World()), engine::NavBakeSettings{}, error);
    if (!mesh) return state.SkipWithError(error.c_str());
  }
  state.counters["polygons"] = house.Nav().Mesh() ? house.Nav().Mesh()->PolygonCount() : 0;
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

// Each agent walks to the next room whenever it gets where it was going.
void BM_NavAgentsFrame(benchmark::State& state) {
  House house;
  const std::vector<Vector3> rooms = House::Rooms();
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::NavMeshAgent*> agents;
  std::vector<std::size_t> next;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& walker = house.World().CreateObject("Walker");
    const Vector3 room = rooms[static_cast<std::size_t>(i) % rooms.size()];
    walker.GetTransform().SetPosition(room + Vector3{0.5f * static_cast<float>(i / 6 % 4) - 1, 0, 0});
    auto* agent = walker.AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.3f;
    agents.push_back(agent);
    next.push_back(static_cast<std::size_t>(i + 1) % rooms.size());
  }
  house.World().Frame(1.0 / 60);
  int arrivals = -count;  // the first destinations
  for (auto _ : state) {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      engine::NavMeshAgent& agent = *agents[i];
      if (agent.HasPath() && (agent.PathPending() || agent.RemainingDistance() > 0.5f)) continue;
      // Each its own spot in the room: agents cannot all stand on one point.
      const float angle = static_cast<float>(i) * 2.4f;
      agent.SetDestination(rooms[next[i]] + Vector3{1.2f * std::cos(angle), 0, 1.2f * std::sin(angle)});
      next[i] = (next[i] + 1) % rooms.size();
      ++arrivals;
    }
    house.World().Frame(1.0 / 60);
  }
  // Rooms reached per agent per minute of walking: shows that they get through the doors.
  const double minutes = static_cast<double>(state.iterations()) / 60 / 60;
  state.counters["rooms_per_agent_minute"] = arrivals / std::max(1e-9, minutes) / count;
}
BENCHMARK(BM_NavAgentsFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
