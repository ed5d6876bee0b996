// The 2-D physics benchmark's yardstick: the same scene of boxes and circles,
// stepped on bare Box2D with none of our layer in between. It lives here because
// only engine/physics2d may include Box2D.
#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Box2DBaseline {
 public:
  Box2DBaseline();  // gravity (0, -9.81), as the layer has it
  ~Box2DBaseline();
  Box2DBaseline(const Box2DBaseline&) = delete;
  Box2DBaseline& operator=(const Box2DBaseline&) = delete;

  // Shapes as the layer's components make them: a static box, or a circle of 1 kg when dynamic.
  void AddBox(Vector2 position, Vector2 size);
  void AddCircle(Vector2 position, float radius, bool dynamic);
  void Step(float seconds);
  float HeightSum() const;  // of the dynamic bodies, so that the work cannot be skipped

 private:
  struct Scene;
  std::unique_ptr<Scene> _scene;
};

}  // namespace engine
