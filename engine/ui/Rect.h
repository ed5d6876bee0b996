// A rectangle of the user interface in canvas space: reference pixels, origin at
// the canvas's lower-left corner, y up. Plain value type for layout and hit tests.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0;           // lower-left corner
  float width = 0, height = 0;  // may be negative when a layout overshrinks; nothing then contains a point

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a point on a shared edge hits both neighbours.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
