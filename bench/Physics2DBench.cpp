// The 2-D physics layer on a console game's kind of scene. Coins poured onto a
// board of pegs above slots (every body awake), through our layer, on bare Box2D
// doing the same work, and both in turn reporting layer time / Box2D time as
// "layer_over_box2d". Then a resting pile beside a turning wheel of trigger
// segments that a kinematic knife flies into (few bodies move, but a transform
// changes every step). One fixed step per iteration.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Core.h"
#include "engine/physics2d/Box2DBaseline.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

constexpr float STEP = 0.02f;
constexpr int COINS = 200;
constexpr int PEG_ROWS = 8;
constexpr int PEGS_PER_ROW = 10;
constexpr int SEGMENTS = 8;
constexpr int POUR_STEPS = 150;  // three seconds, while the coins still move

class Board {
 public:
  Board() : _physics(_world) { _world.AddSystem(&_physics); }

  SceneObject& AddBox(Vector2 at, Vector2 size, SceneObject* parent = nullptr, bool trigger = false) {
    SceneObject& object = _world.CreateObject("Box", parent);
    object.GetTransform().SetLocalPosition({at.x, at.y, 0});
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }

  void AddCircle(Vector2 at, float radius, bool dynamic) {
    SceneObject& object = _world.CreateObject("Circle");
    object.GetTransform().SetPosition({at.x, at.y, 0});
    object.AddComponent<engine::CircleCollider2D>()->radius = radius;
    if (dynamic) object.AddComponent<engine::Rigidbody2D>();
  }

  void Step() { _world.Frame(STEP); }
  engine::World& GetWorld() { return _world; }

 private:
  engine::World _world;
  engine::Physics2DSystem _physics;
};

// A floor with walls between slots, pegs in staggered rows, coins in two rows above.
template <class Scene>
void PourOverPegs(Scene& scene) {
  scene.AddBox({0, -0.25f}, {24, 0.5f});
  for (int wall = 0; wall < 6; ++wall) scene.AddBox({-10.0f + 4.0f * static_cast<float>(wall), 1.5f}, {0.2f, 3});
  for (int row = 0; row < PEG_ROWS; ++row)
    for (int peg = 0; peg < PEGS_PER_ROW; ++peg)
      scene.AddCircle(
          {-9.0f + 2.0f * static_cast<float>(peg) + (row % 2 ? 1.0f : 0.0f), 5.0f + 1.5f * static_cast<float>(row)},
          0.15f, false);
  for (int coin = 0; coin < COINS; ++coin)
    scene.AddCircle({-9.5f + 0.19f * static_cast<float>(coin % 100), 19.0f + 0.6f * static_cast<float>(coin / 100)},
                    0.25f, true);
}

void BM_Physics2DLayerCoinsOverPegs(benchmark::State& state) {
  Board board;
  PourOverPegs(board);
  for (auto _ : state) board.Step();
}

void BM_BareBox2DCoinsOverPegs(benchmark::State& state) {
  engine::Box2DBaseline bare;
  PourOverPegs(bare);
  for (auto _ : state) bare.Step(STEP);
  benchmark::DoNotOptimize(bare.HeightSum());
}

void BM_Physics2DLayerOverBox2D(benchmark::State& state) {
  Board layer;
  engine::Box2DBaseline bare;
  PourOverPegs(layer);
  PourOverPegs(bare);
  std::chrono::duration<double> layerTime{0}, bareTime{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    layer.Step();
    const auto middle = std::chrono::steady_clock::now();
    bare.Step(STEP);
    const auto end = std::chrono::steady_clock::now();
    layerTime += middle - start;
    bareTime += end - middle;
  }
  benchmark::DoNotOptimize(bare.HeightSum());
  if (bareTime.count() > 0) state.counters["layer_over_box2d"] = layerTime.count() / bareTime.count();
}

void BM_Physics2DWheelBesideARestingPile(benchmark::State& state) {
  Board board;
  board.AddBox({0, -0.25f}, {24, 0.5f});
  for (int coin = 0; coin < COINS; ++coin)
    board.AddCircle({-9.5f + 0.2f * static_cast<float>(coin % 90), 0.3f + 0.5f * static_cast<float>(coin / 90)}, 0.24f,
                    true);
  SceneObject& wheel = board.GetWorld().CreateObject("Wheel");
  wheel.GetTransform().SetPosition({0, 12, 0});
  for (int segment = 0; segment < SEGMENTS; ++segment) {
    board.AddBox({0, -2}, {1.5f, 1}, &wheel, true);
    wheel.GetTransform().Rotate({0, 0, 360.0f / SEGMENTS});
  }
  SceneObject& knife = board.AddBox({0, 6}, {0.1f, 1});
  knife.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  for (int settle = 0; settle < 500; ++settle) board.Step();
  for (auto _ : state) {
    wheel.GetTransform().Rotate({0, 0, 6.6f});
    knife.GetTransform().Translate({0, 0.05f, 0});
    if (knife.GetTransform().Position().y > 11) knife.GetTransform().SetPosition({0, 6, 0});
    board.Step();
  }
}

}  // namespace

BENCHMARK(BM_Physics2DLayerCoinsOverPegs)->Unit(benchmark::kMicrosecond)->Iterations(POUR_STEPS);
BENCHMARK(BM_BareBox2DCoinsOverPegs)->Unit(benchmark::kMicrosecond)->Iterations(POUR_STEPS);
BENCHMARK(BM_Physics2DLayerOverBox2D)->Unit(benchmark::kMicrosecond)->Iterations(POUR_STEPS);
BENCHMARK(BM_Physics2DWheelBesideARestingPile)->Unit(benchmark::kMicrosecond);
