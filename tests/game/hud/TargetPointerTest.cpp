/*
 * Checks where TargetPointer draws its arrow and how it is turned, along with the arithmetic
 * behind both. Point places a target and runs a frame; Repaint then calls the pointer's overlay
 * pass and turns the resulting quad back into a centre, a left edge and an angle. Positions are
 * compared in overlay coordinates, with y running down, so camera viewport values have to be
 * flipped first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Overlay.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawSprites.h"
#include "game/hud/TargetPointer.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

// What one overlay pass drew: the arrow's quad back in overlay coordinates (y down).
struct DrawnArrow {
  engine::Vector2 centre;
  engine::Vector2 leftMiddle;  // the middle of the arrow's unturned left edge
  float angle = 0;             // degrees, clockwise on screen
};

class TargetPointerTest : public MarkerFixture {
 protected:
  TargetPointerTest() {
    // Sits on the camera's own object, because the pointer works with the camera beside it.
    pointer = camera->Object().AddComponent<TargetPointer>();
    pointer->arrow = "marker_arrow_right";
  }

  // Runs the pointer's repaint; false when it drew nothing.
  bool Repaint(DrawnArrow& out) {
    // A fresh list for each call, so that an empty one means that this repaint drew nothing.
    engine::UiDrawList list;
    engine::Overlay overlay(list, sprites);
    pointer->OnOverlay(overlay);
    const auto& v = list.Vertices();
    if (v.empty()) return false;
    // A quad is two triangles, six vertices in all; its four different corners are at 0, 1, 2 and
    // 5.
    EXPECT_EQ(v.size(), 6u);
    auto down = [](engine::Vector2 p) { return engine::Vector2{p.x, HEIGHT - p.y}; };
    const engine::Vector2 bottomLeft = down(v[0].position), bottomRight = down(v[1].position),
                          topRight = down(v[2].position), topLeft = down(v[5].position);
    out.centre = (bottomLeft + bottomRight + topRight + topLeft) * 0.25f;
    out.leftMiddle = (bottomLeft + topLeft) * 0.5f;
    const engine::Vector2 edge = bottomRight - bottomLeft;
    // Measured along the bottom edge. With y running down, a positive angle is a clockwise turn.
    out.angle = std::atan2(edge.y, edge.x) * engine::RAD_TO_DEG;
    return true;
  }
  void Point(engine::Vector3 position) {
    pointer->PointedTarget = &Target(position);
    Frames(1);
  }

  TargetPointer* pointer = nullptr;
  engine::UiDrawSprites sprites{content.Root() / "sprites"};
};

// Folds an angle into -180 to 180, so that turns a full circle apart compare equal: 270 becomes
// -90 and 360 becomes 0.
float Turn(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(TargetPointerTest, ProjectToEdgeLandsJustInsideTheBorder) {
  Point({0, 0, 10});
  DrawnArrow drawn;
  ASSERT_TRUE(Repaint(drawn));  // measures the camera
  struct Case {
    engine::Vector2 point, edge;
  };
  // The edge lies 15 pixels inside the screen, on the line from the centre (960, 540) through the
  // point. For (1900, 560) the offset (940, 20) is stretched to 945 across, giving 540 + 20 * 945
  // / 940 = 560.106. For (1060, -2000) the height decides: 100 * 525 / 2540 = 20.67 right of the
  // centre.
  const Case cases[] = {
      {{1900, 560}, {1905, 560.106f}},  // the right edge, not the top or bottom
      {{10, 540}, {15, 540}},           // left
      {{1060, -2000}, {980.67f, 15}},   // top: the overlay's y runs down
      {{960, 3000}, {960, 1065}},       // straight down
  };
  for (const Case& c : cases) {
    const engine::Vector2 edge = pointer->ProjectToEdge(c.point.x, c.point.y);
    EXPECT_NEAR(edge.x, c.edge.x, 0.01f) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(edge.y, c.edge.y, 0.01f) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(TargetPointerTest, CalculateAngleCoversEveryQuarterAndTheVertical) {
  struct Case {
    float x2, y2, degrees;
  };
  // The result runs on past 180 on the left side, 225 rather than -135, and is negative at the
  // lower right. The two vertical cases have no horizontal distance to divide by.
  for (const Case c :
       {Case{1, 1, 45}, Case{-1, 1, 135}, Case{-1, -1, 225}, Case{1, -1, -45}, Case{0, 5, 90}, Case{0, -5, -90}}) {
    EXPECT_NEAR(pointer->CalculateAngle(0, 0, c.x2, c.y2), c.degrees, 1e-3f) << c.x2 << ", " << c.y2;
  }
}

TEST_F(TargetPointerTest, HoversSizePixelsAboveAnOnScreenTargetTurnedNinetyDegrees) {
  pointer->distanceAbove = 1;  // the default 20 units lie above the view at 10 units away
  Point({0, 0, 10});
  DrawnArrow drawn;
  ASSERT_TRUE(Repaint(drawn));
  // The arrow aims at the point distanceAbove over the target, here y = 1, and not at the target
  // itself.
  const engine::Vector3 viewport = camera->WorldToViewportPoint({0, 1, 10});
  const engine::Vector2 pointed{viewport.x * WIDTH, HEIGHT - viewport.y * HEIGHT};
  // The middle of the left edge is the arrow's tail. Turned by 90 degrees, the arrow points down
  // from there towards the target.
  EXPECT_NEAR(drawn.leftMiddle.x, pointed.x, 0.01f);
  EXPECT_NEAR(drawn.leftMiddle.y, pointed.y - pointer->size, 0.01f);
  EXPECT_NEAR(Turn(drawn.angle), 90, 0.01f);

  pointer->hoverOnScreen = false;
  EXPECT_FALSE(Repaint(drawn));
}

TEST_F(TargetPointerTest, AnOffScreenTargetIsPointedAtFromTheEdge) {
  // Without the lift the aimed point is level with the camera, so the arrow sits at half the
  // screen's height, 540.
  pointer->distanceAbove = 0;
  Point({1000, 0, 10});
  DrawnArrow drawn;
  ASSERT_TRUE(Repaint(drawn));
  EXPECT_NEAR(drawn.centre.x, WIDTH - 15, 0.01f);
  EXPECT_NEAR(drawn.centre.y, 540, 0.5f);
  EXPECT_NEAR(Turn(drawn.angle), 0, 0.1f);
}

TEST_F(TargetPointerTest, ATargetBehindGetsAnEdgeArrowUnlessItFallsInTheBlindSpot) {
  pointer->distanceAbove = 1;
  Point({0, 0, -10});
  DrawnArrow drawn;
  ASSERT_TRUE(Repaint(drawn));
  // Any of the four edges will do here; the test only asks that the arrow is 15 pixels from one of
  // them.
  const bool onAnEdge = std::fabs(drawn.centre.x - 15) < 0.01f || std::fabs(drawn.centre.x - (WIDTH - 15)) < 0.01f ||
                        std::fabs(drawn.centre.y - 15) < 0.01f || std::fabs(drawn.centre.y - (HEIGHT - 15)) < 0.01f;
  EXPECT_TRUE(onAnEdge) << drawn.centre.x << ", " << drawn.centre.y;

  // Far to one side behind the camera, the negated viewport x falls in the central band.
  engine::Vector3 probe{0, 0, -10};
  bool found = false;
  for (float x = 0.5f; x < 200 && !found; x += 0.5f) {
    for (float side : {x, -x}) {
      const engine::Vector3 v = camera->WorldToViewportPoint({side, 1, -10});
      // Searches both sides for an x whose negated viewport value lies between 0.3 and 0.7, and
      // keeps the first hit. Its y is 1 to match distanceAbove, so the probe tests the point that
      // the pointer will aim at.
      if (!found && -v.x > 0.3f && -v.x < 0.7f) probe.x = side, found = true;
    }
  }
  ASSERT_TRUE(found);
  pointer->PointedTarget->GetTransform().SetPosition(probe);
  EXPECT_FALSE(Repaint(drawn));
  // With no blind spot the same target gets its arrow back, so the band alone had suppressed it.
  pointer->blindSpot = 0;
  EXPECT_TRUE(Repaint(drawn));
}

TEST_F(TargetPointerTest, DrawsNothingWithoutTargetArrowOrOwnCamera) {
  DrawnArrow drawn;
  EXPECT_FALSE(Repaint(drawn));  // no target

  Point({0, 0, 10});
  pointer->arrow.clear();
  EXPECT_FALSE(Repaint(drawn));
  EXPECT_FALSE(pointer->errorless);

  TargetPointer* stray = world.CreateObject("NoCamera").AddComponent<TargetPointer>();
  stray->arrow = "marker_arrow_right";
  stray->PointedTarget = pointer->PointedTarget;
  // The stray has an arrow and a target but no camera beside it, so the missing camera is what
  // clears its errorless flag.
  Frames(1);
  EXPECT_FALSE(stray->errorless);
  EXPECT_EQ(TargetPointer::Instance.Get(), stray);  // the last one created
}

}  // namespace
