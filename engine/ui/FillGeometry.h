// The visible part of a partly filled image as triangles, with texture
// coordinates. Pure geometry: no drawing, so it is tested without a window.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {

struct FillVertex {
  Vector2 position;
  Vector2 uv;
};

// Texture coordinates at the rectangle's lower-left and upper-right corners.
struct UvRect {
  Vector2 lowerLeft{0, 1};  // images are stored top row first
  Vector2 upperRight{1, 0};
};

class FillGeometry {
 public:
  // Appends triangles (three vertices each) covering the filled part of `rect`.
  // Horizontal fills from the left, Vertical from the bottom, Radial360 sweeps
  // clockwise from the top centre, with angles taken in the rectangle's own
  // proportions so that an eighth always reaches a corner. The amount is clamped
  // to 0..1; not-a-number fills nothing. None draws the whole rectangle.
  static void Build(const Rect& rect, FillMethod method, float amount, std::vector<FillVertex>& out,
                    const UvRect& uv = {});

  // The texture coordinate at a point of the rectangle.
  static Vector2 UvAt(const Rect& rect, const UvRect& uv, Vector2 point);
};

}  // namespace engine
