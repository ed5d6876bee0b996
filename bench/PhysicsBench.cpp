// 500 rigid boxes resting in columns on a floor (sleeping off), stepped once per
// physics frame with 100 downward ray casts after each step: through our physics
// layer, and on bare Bullet doing the same work. The third benchmark runs both in
// turn and reports layer time / Bullet time as "layer_over_bullet".
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletBaseline.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// 100 columns of 5 give the 500 boxes. LayerScene and BulletBaseline are both built from these two
// counts, so a change here alters both sides alike and their times stay comparable.
constexpr int COLUMNS = 100;
constexpr int PER_COLUMN = 5;
constexpr int RAYS = 100;
constexpr float STEP = 0.02f;
// Rays start 20 above a column's base and are cast 21 long. From a base at y = 0 they end at y =
// -1, past the floor's top at y = 0, so a ray that meets no box can still hit the floor.
constexpr float RAY_HEIGHT = 20;

// One ray over each column, cycling if there are more rays than columns.
std::vector<Vector3> RayOrigins() {
  const std::vector<Vector3> bases = engine::BulletBaseline::ColumnBases(COLUMNS);
  std::vector<Vector3> origins;
  // The modulo keeps the index in range for more rays than columns: 250 rays over 100 columns
  // would give the first 50 columns three each and the others two.
  for (int i = 0; i < RAYS; ++i)
    origins.push_back(bases[static_cast<std::size_t>(i % COLUMNS)] + Vector3{0, RAY_HEIGHT, 0});
  return origins;
}

// The same scene as BulletBaseline, built from engine objects. _world is declared before _physics
// because the physics system's constructor takes it.
class LayerScene {
 public:
  LayerScene() : _physics(_world) {
    _world.AddSystem(&_physics);
    // A pile at rest would otherwise fall asleep and drop out of the solver's work, so the
    // measured step would get cheaper as the run goes on.
    _physics.Bodies().SetSleepingEnabled(false);
    engine::SceneObject& floor = _world.CreateObject("Floor");
    // Half the floor's thickness of 1 lies below its centre and half above, which puts its top at
    // y = 0.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    for (const Vector3& base : engine::BulletBaseline::ColumnBases(COLUMNS)) {
      for (int level = 0; level < PER_COLUMN; ++level) {
        engine::SceneObject& box = _world.CreateObject("Box");
        // Centres stand at 0.5, 1.5, 2.5, 3.5 and 4.5 above the base, one unit apart, so boxes of
        // unit height start in contact and need not fall into place.
        box.GetTransform().SetPosition(base + Vector3{0, 0.5f + static_cast<float>(level), 0});
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<engine::Rigidbody>();
      }
    }
  }
  // One whole frame of one physics step, then the rays.
  int FrameAndRays(const std::vector<Vector3>& origins, float& heightSum) {
    _world.Frame(STEP);
    int hits = 0;
    engine::RaycastHit hit;
    for (const Vector3& origin : origins) {
      // A miss adds neither to the count nor to the sum. heightSum belongs to the caller and keeps
      // growing over the iterations; it is there to make the hit points count as used.
      if (!engine::Physics::Raycast(origin, {0, -1, 0}, RAY_HEIGHT + 1, hit)) continue;
      ++hits;
      heightSum += hit.point.y;
    }
    return hits;
  }

 private:
  engine::World _world;
  engine::PhysicsSystem _physics;
};

// The bare counterpart of FrameAndRays: same step, origins and ray length, in the same order. The
// two must change together or the ratio loses its meaning.
int BulletFrameAndRays(engine::BulletBaseline& scene, const std::vector<Vector3>& origins, float& heightSum) {
  scene.Step(STEP);
  return scene.CastDown(origins, RAY_HEIGHT + 1, heightSum);
}

void BM_PhysicsLayerBoxesAndRays(benchmark::State& state) {
  LayerScene scene;
  const std::vector<Vector3> origins = RayOrigins();
  float heightSum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.FrameAndRays(origins, heightSum));
  benchmark::DoNotOptimize(heightSum);
}

void BM_BareBulletBoxesAndRays(benchmark::State& state) {
  engine::BulletBaseline scene(COLUMNS, PER_COLUMN);
  const std::vector<Vector3> origins = RayOrigins();
  float heightSum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(BulletFrameAndRays(scene, origins, heightSum));
  benchmark::DoNotOptimize(heightSum);
}

void BM_PhysicsLayerOverBullet(benchmark::State& state) {
  LayerScene layer;
  engine::BulletBaseline bare(COLUMNS, PER_COLUMN);
  const std::vector<Vector3> origins = RayOrigins();
  float heightSum = 0;
  std::chrono::duration<double> layerTime{0}, bareTime{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(layer.FrameAndRays(origins, heightSum));
    // One reading ends the layer's span and starts Bullet's. Taking turns within each iteration
    // lets a slow spell of the machine fall on both sums rather than on one side.
    const auto middle = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BulletFrameAndRays(bare, origins, heightSum));
    const auto end = std::chrono::steady_clock::now();
    layerTime += middle - start;
    bareTime += end - middle;
  }
  benchmark::DoNotOptimize(heightSum);
  // A ratio of totals, not a mean of per-iteration ratios: 0.6 s against 0.5 s gives 1.2. With no
  // Bullet time measured the counter is left out, which avoids a division by zero.
  if (bareTime.count() > 0) state.counters["layer_over_bullet"] = layerTime.count() / bareTime.count();
}

}  // namespace

BENCHMARK(BM_PhysicsLayerBoxesAndRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletBoxesAndRays)->Unit(benchmark::kMicrosecond);
// The time printed for this one covers both sides together; the counter is the result to read.
BENCHMARK(BM_PhysicsLayerOverBullet)->Unit(benchmark::kMicrosecond);
