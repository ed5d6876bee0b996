// The physics benchmark's yardstick: its scene of boxes in columns on a floor,
// stepped and ray-cast on bare Bullet, with none of our layer in between. It lives
// here because only engine/physics may include Bullet.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BulletBaseline {
 public:
  // Unit boxes in `columns` stacks of `perColumn`, the stacks 2 m apart in a square
  // grid, resting on a floor whose top is at y = 0; sleeping is off.
  BulletBaseline(int columns, int perColumn);
  ~BulletBaseline();
  BulletBaseline(const BulletBaseline&) = delete;
  BulletBaseline& operator=(const BulletBaseline&) = delete;

  // Where the stacks stand (x, z), for both sides of the benchmark.
  static std::vector<Vector3> ColumnBases(int columns);

  void Step(float seconds);
  // Casts straight down from each origin; returns how many hit, and the sum of their heights.
  int CastDown(const std::vector<Vector3>& origins, float length, float& heightSum) const;

 private:
  struct Scene;
  std::unique_ptr<Scene> _scene;
};

}  // namespace engine
