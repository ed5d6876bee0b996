#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/FillGeometry.h"

using namespace engine;

namespace {

// A wide rectangle, so that radial angles taken in the rectangle's proportions are tested.
constexpr Rect RECT{100, 50, 400, 200};

float Area(const std::vector<FillVertex>& triangles) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

bool Covers(const std::vector<FillVertex>& triangles, Vector2 p) {
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// A point of RECT given as fractions of its width and height.
Vector2 At(float fx, float fy) { return {RECT.x + RECT.width * fx, RECT.y + RECT.height * fy}; }

struct FillCase {
  FillMethod method;
  float amount;
  float areaFraction;
  std::vector<Vector2> inside;  // fractions of the rectangle
  std::vector<Vector2> outside;
};

}  // namespace

TEST(CanvasFill, CoversTheFilledPartOnly) {
  const std::vector<FillCase> cases = {
      {FillMethod::None, 0.3f, 1, {{0.01f, 0.01f}, {0.99f, 0.99f}}, {}},
      {FillMethod::Horizontal, 0.25f, 0.25f, {{0.2f, 0.5f}, {0.01f, 0.99f}}, {{0.3f, 0.5f}, {0.9f, 0.1f}}},
      {FillMethod::Horizontal, 1, 1, {{0.99f, 0.5f}}, {}},
      {FillMethod::Vertical, 0.6f, 0.6f, {{0.5f, 0.55f}, {0.99f, 0.01f}}, {{0.5f, 0.65f}}},
      // Radial: clockwise from the top centre; every eighth ends on a corner or an edge centre.
      {FillMethod::Radial360, 0.125f, 0.125f, {{0.6f, 0.9f}}, {{0.4f, 0.9f}, {0.9f, 0.6f}}},
      {FillMethod::Radial360, 0.25f, 0.25f, {{0.7f, 0.9f}, {0.9f, 0.6f}}, {{0.1f, 0.9f}, {0.9f, 0.4f}}},
      {FillMethod::Radial360, 0.5f, 0.5f, {{0.9f, 0.2f}, {0.8f, 0.9f}}, {{0.1f, 0.1f}, {0.1f, 0.9f}}},
      {FillMethod::Radial360, 0.75f, 0.75f, {{0.1f, 0.2f}, {0.6f, 0.1f}}, {{0.1f, 0.9f}, {0.4f, 0.9f}}},
      // Between eighths the covered area is not the amount: the last 1% of a turn leaves
      // a thin triangle whose far side lies on the top edge.
      {FillMethod::Radial360,
       0.99f,
       1 - std::tan(0.01f * 2 * PI) / 8,
       {{0.1f, 0.9f}, {0.45f, 0.9f}},
       {{0.499f, 0.99f}}},
      {FillMethod::Radial360, 1, 1, {{0.49f, 0.99f}, {0.51f, 0.99f}}, {}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << ", amount " << c.amount);
    std::vector<FillVertex> triangles;
    FillGeometry::Build(RECT, c.method, c.amount, triangles);
    ASSERT_EQ(triangles.size() % 3, 0u);
    EXPECT_NEAR(Area(triangles) / (RECT.width * RECT.height), c.areaFraction, 1e-4f);
    for (Vector2 p : c.inside) EXPECT_TRUE(Covers(triangles, At(p.x, p.y))) << p.x << ", " << p.y;
    for (Vector2 p : c.outside) EXPECT_FALSE(Covers(triangles, At(p.x, p.y))) << p.x << ", " << p.y;
    for (const FillVertex& v : triangles) {
      EXPECT_GE(v.position.x, RECT.x - 1e-3f);
      EXPECT_LE(v.position.x, RECT.x + RECT.width + 1e-3f);
      EXPECT_GE(v.position.y, RECT.y - 1e-3f);
      EXPECT_LE(v.position.y, RECT.y + RECT.height + 1e-3f);
    }
  }
}

TEST(CanvasFill, EmptyAndOutOfRangeAmounts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    for (float amount : {0.0f, -0.5f, nan}) {
      std::vector<FillVertex> triangles;
      FillGeometry::Build(RECT, method, amount, triangles);
      EXPECT_TRUE(triangles.empty()) << static_cast<int>(method) << " at " << amount;
    }
    std::vector<FillVertex> over;
    FillGeometry::Build(RECT, method, 7, over);
    EXPECT_NEAR(Area(over), RECT.width * RECT.height, 1e-2f) << static_cast<int>(method);
  }
}

// The texture is cut with the shape, not squeezed into it: each vertex keeps the
// texture coordinate of the point it sits on (images are stored top row first).
TEST(CanvasFill, TextureCoordinatesFollowPositions) {
  const UvRect atlasPart{{0.25f, 0.75f}, {0.5f, 0.5f}};
  for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    std::vector<FillVertex> triangles;
    FillGeometry::Build(RECT, method, 0.4f, triangles, atlasPart);
    ASSERT_FALSE(triangles.empty());
    for (const FillVertex& v : triangles) {
      const float fx = (v.position.x - RECT.x) / RECT.width;
      const float fy = (v.position.y - RECT.y) / RECT.height;
      EXPECT_NEAR(v.uv.x, 0.25f + 0.25f * fx, 1e-5f);
      EXPECT_NEAR(v.uv.y, 0.75f - 0.25f * fy, 1e-5f);
    }
  }
  std::vector<FillVertex> half;
  FillGeometry::Build(RECT, FillMethod::Horizontal, 0.5f, half);
  float rightmost = 0;
  for (const FillVertex& v : half) rightmost = std::max(rightmost, v.uv.x);
  EXPECT_FLOAT_EQ(rightmost, 0.5f);
}
