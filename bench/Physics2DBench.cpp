// The 2-D physics layer on a console game's kind of scene: coins poured onto a
// board of pegs above five slots (every body awake), and a resting pile beside a
// turning wheel of trigger segments that a kinematic knife flies into (few bodies
// move, but a transform changes every step). One frame of one fixed step per iteration.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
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

class Board {
 public:
  Board() : _physics(_world) { _world.AddSystem(&_physics); }

  SceneObject& Box(Vector2 at, Vector2 size, SceneObject* parent = nullptr, bool trigger = false) {
    SceneObject& object = _world.CreateObject("Box", parent);
    object.GetTransform().SetLocalPosition({at.x, at.y, 0});
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }

  SceneObject& Circle(Vector2 at, float radius, bool dynamic) {
    SceneObject& object = _world.CreateObject("Circle");
    object.GetTransform().SetPosition({at.x, at.y, 0});
    object.AddComponent<engine::CircleCollider2D>()->radius = radius;
    if (dynamic) object.AddComponent<engine::Rigidbody2D>();
    return object;
  }

  void Slots() {
    Box({0, -0.25f}, {24, 0.5f});
    for (int wall = 0; wall < 6; ++wall) Box({-10.0f + 4.0f * static_cast<float>(wall), 1.5f}, {0.2f, 3});
  }

  void Frame() { _world.Frame(STEP); }
  engine::World& GetWorld() { return _world; }

 private:
  engine::World _world;
  engine::Physics2DSystem _physics;
};

void BM_Physics2DCoinsOverPegs(benchmark::State& state) {
  Board board;
  board.Slots();
  for (int row = 0; row < PEG_ROWS; ++row)
    for (int peg = 0; peg < PEGS_PER_ROW; ++peg)
      board.Circle(
          {-9.0f + 2.0f * static_cast<float>(peg) + (row % 2 ? 1.0f : 0.0f), 5.0f + 1.5f * static_cast<float>(row)},
          0.15f, false);
  for (int coin = 0; coin < COINS; ++coin)
    board.Circle({-9.5f + 0.19f * static_cast<float>(coin % 100), 19.0f + 0.6f * static_cast<float>(coin / 100)}, 0.25f,
                 true);
  for (auto _ : state) board.Frame();
}

void BM_Physics2DWheelBesideARestingPile(benchmark::State& state) {
  Board board;
  board.Slots();
  for (int coin = 0; coin < COINS; ++coin)
    board.Circle({-9.5f + 0.2f * static_cast<float>(coin % 90), 0.3f + 0.5f * static_cast<float>(coin / 90)}, 0.24f,
                 true);
  SceneObject& wheel = board.GetWorld().CreateObject("Wheel");
  wheel.GetTransform().SetPosition({0, 12, 0});
  for (int segment = 0; segment < SEGMENTS; ++segment) {
    board.Box({0, -2}, {1.5f, 1}, &wheel, true);
    wheel.GetTransform().Rotate({0, 0, 360.0f / SEGMENTS});
  }
  SceneObject& knife = board.Box({0, 6}, {0.1f, 1});
  knife.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  for (int settle = 0; settle < 300; ++settle) board.Frame();
  for (auto _ : state) {
    wheel.GetTransform().Rotate({0, 0, 6.6f});
    knife.GetTransform().Translate({0, 0.05f, 0});
    if (knife.GetTransform().Position().y > 11) knife.GetTransform().SetPosition({0, 6, 0});
    board.Frame();
  }
}

}  // namespace

// Three seconds of pouring, while the coins still move.
BENCHMARK(BM_Physics2DCoinsOverPegs)->Unit(benchmark::kMicrosecond)->Iterations(150);
BENCHMARK(BM_Physics2DWheelBesideARestingPile)->Unit(benchmark::kMicrosecond);
