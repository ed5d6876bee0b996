#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "engine/physics/BoxQueries.h"

using namespace engine;

namespace {

const RoundedBox BOX{{1, 0.5f, 2}, 0.25f};

struct ContactCase {
  const char* name;
  Vector3 point;
  float distance;
  Vector3 normal;
};

TEST(BoxQueries, ContactMeasuresFromTheRoundedSurface) {
  const ContactCase cases[] = {
      {"off a face", {0, 1.5f, 0}, 0.75f, {0, 1, 0}},
      {"off an edge", {2, 1.5f, 0}, std::sqrt(2.0f) - 0.25f, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
      {"off a corner", {2, 1.5f, 3}, std::sqrt(3.0f) - 0.25f, Vector3{1, 1, 1}.Normalized()},
      {"in the rounding", {0, 0, -2.1f}, -0.15f, {0, 0, -1}},
      {"inside the core, nearest the top", {0.2f, 0.4f, 0}, -0.35f, {0, 1, 0}},
      {"inside the core, nearest a side", {-0.9f, 0, 0}, -0.35f, {-1, 0, 0}},
  };
  for (const ContactCase& c : cases) {
    const BoxContact contact = ContactWithBox(c.point, BOX);
    EXPECT_NEAR(contact.distance, c.distance, 1e-5f) << c.name;
    EXPECT_NEAR(Vector3::Distance(contact.normal, c.normal), 0, 1e-5f) << c.name;
    // The surface point lies the distance back along the normal.
    EXPECT_NEAR(Vector3::Distance(contact.point + contact.normal * contact.distance, c.point), 0, 1e-4f) << c.name;
  }
}

// The first fraction at which the point touches, found by marching the exact distance.
std::optional<float> MarchedTouch(Vector3 from, Vector3 motion) {
  constexpr int STEPS = 4000;
  if (ContactWithBox(from, BOX).distance <= 0) return 0.0f;
  for (int i = 1; i <= STEPS; ++i) {
    float low = static_cast<float>(i - 1) / STEPS, high = static_cast<float>(i) / STEPS;
    if (ContactWithBox(from + motion * high, BOX).distance > 0) continue;
    for (int j = 0; j < 30; ++j) {
      const float middle = (low + high) / 2;
      (ContactWithBox(from + motion * middle, BOX).distance > 0 ? low : high) = middle;
    }
    return high;
  }
  return std::nullopt;
}

TEST(BoxQueries, SweepTouchesWhereTheDistanceFirstReachesZero) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-4, 4);
  int hits = 0, edgeOrCorner = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vector3 from{place(random), place(random), place(random)};
    // Aimed near the box, so that faces, edges and corners are all met.
    const Vector3 target{place(random) * 0.4f, place(random) * 0.2f, place(random) * 0.6f};
    const Vector3 motion = (target - from) * 1.3f;
    const std::optional<float> expected = MarchedTouch(from, motion);
    const std::optional<BoxHit> hit = SweepPointAgainstBox(from, motion, BOX);
    ASSERT_EQ(hit.has_value(), expected.has_value()) << "case " << i;
    if (!hit) continue;
    ++hits;
    EXPECT_NEAR(hit->fraction, *expected, 2e-3f) << "case " << i;
    if (hit->fraction > 0) {
      EXPECT_NEAR(hit->contact.distance, 0, 1e-3f) << "case " << i;
    }
    const Vector3 at = from + motion * hit->fraction;
    edgeOrCorner +=
        (std::fabs(at.x) > BOX.core.x) + (std::fabs(at.y) > BOX.core.y) + (std::fabs(at.z) > BOX.core.z) >= 2;
  }
  EXPECT_GT(hits, 500);
  EXPECT_GT(edgeOrCorner, 50);
}

TEST(BoxQueries, SweepMissesGoingAwayOrPassingBeside) {
  EXPECT_FALSE(SweepPointAgainstBox({0, 2, 0}, {0, 1, 0}, BOX));         // away from the top
  EXPECT_FALSE(SweepPointAgainstBox({0, 2, 0}, {0, -1, 0}, BOX));        // stops short
  EXPECT_FALSE(SweepPointAgainstBox({1.3f, 0.8f, -3}, {0, 0, 6}, BOX));  // past the rounded edge
  EXPECT_FALSE(SweepPointAgainstBox({5, 0, 0}, {0, 0, 0}, BOX));         // not moving
  const std::optional<BoxHit> inside = SweepPointAgainstBox({0, 0.6f, 0}, {0, 1, 0}, BOX);
  ASSERT_TRUE(inside);  // starting in the rounding is a touch at once
  EXPECT_EQ(inside->fraction, 0);
  EXPECT_NEAR(inside->contact.normal.y, 1, 1e-6f);
}

}  // namespace
