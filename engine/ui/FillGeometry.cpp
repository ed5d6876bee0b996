/*
 * Turns a rectangle and a fill amount into a triangle list appended to the caller's vector. Every
 * triangle goes through AddTriangle, which takes texture coordinates from each point's place in
 * the full rectangle, so a partial fill crops the image instead of squeezing it. Linear fills are
 * one shortened quad; a radial fill is a fan around the centre.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void AddTriangle(const Rect& rect, const UvRect& uv, Vector2 a, Vector2 b, Vector2 c, std::vector<FillVertex>& out) {
  for (Vector2 point : {a, b, c}) out.push_back({point, FillGeometry::UvAt(rect, uv, point)});
}

void AddQuad(const Rect& rect, const UvRect& uv, Vector2 low, Vector2 high, std::vector<FillVertex>& out) {
  AddTriangle(rect, uv, low, {high.x, low.y}, high, out);
  AddTriangle(rect, uv, low, high, {low.x, high.y}, out);
}

// A point on the edge of the square [-1, 1]^2, `turns` clockwise from straight up.
Vector2 SquareEdge(float turns) {
  const float angle = turns * 2.0f * PI;
  const Vector2 direction{std::sin(angle), std::cos(angle)};
  // Dividing by the larger component moves the point from the circle out to the square: an eighth
  // turn gives (0.707, 0.707), which becomes (1, 1).
  return direction / std::max(std::fabs(direction.x), std::fabs(direction.y));
}

}  // namespace

Vector2 FillGeometry::UvAt(const Rect& rect, const UvRect& uv, Vector2 point) {
  // A side of zero length would divide by zero, so it takes the lower-left coordinate.
  const float fx = rect.width != 0 ? (point.x - rect.x) / rect.width : 0.0f;
  const float fy = rect.height != 0 ? (point.y - rect.y) / rect.height : 0.0f;
  return {math::Lerp(uv.lowerLeft.x, uv.upperRight.x, fx), math::Lerp(uv.lowerLeft.y, uv.upperRight.y, fy)};
}

void FillGeometry::Build(const Rect& rect, FillMethod method, float amount, std::vector<FillVertex>& out,
                         const UvRect& uv) {
  const Vector2 low = rect.Min();
  const Vector2 high = rect.Max();
  if (method == FillMethod::None) {
    AddQuad(rect, uv, low, high, out);
    return;
  }
  // Not-a-number needs its own test: it fails `<= 0` and would pass through std::min into the
  // vertices.
  if (std::isnan(amount) || amount <= 0) return;
  amount = std::min(amount, 1.0f);
  switch (method) {
    case FillMethod::Horizontal:
      AddQuad(rect, uv, low, {rect.x + rect.width * amount, high.y}, out);
      return;
    case FillMethod::Vertical:
      AddQuad(rect, uv, low, {high.x, rect.y + rect.height * amount}, out);
      return;
    case FillMethod::Radial360: {
      if (amount >= 1) {
        AddQuad(rect, uv, low, high, out);
        return;
      }
      const Vector2 center = rect.Center();
      const Vector2 half = rect.Size() * 0.5f;
      auto toRect = [&](Vector2 unit) { return Vector2{center.x + unit.x * half.x, center.y + unit.y * half.y}; };
      // The sweep crosses the square's corners at every odd eighth; a fan from the
      // centre through each corner passed keeps every triangle inside the rectangle.
      Vector2 previous = toRect(SquareEdge(0));
      // For 0.5 the corners at 1/8 and 3/8 give two triangles and the last one ends at the bottom
      // centre. At exactly 1/8 the loop adds nothing, as the last triangle reaches that corner
      // itself.
      for (int corner = 1; corner <= 7 && corner / 8.0f < amount; corner += 2) {
        const Vector2 next = toRect(SquareEdge(corner / 8.0f));
        AddTriangle(rect, uv, center, previous, next, out);
        previous = next;
      }
      AddTriangle(rect, uv, center, previous, toRect(SquareEdge(amount)), out);
      return;
    }
    case FillMethod::None:
      return;
  }
}

}  // namespace engine
