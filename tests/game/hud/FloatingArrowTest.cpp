/*
 * Lets the arrow bob in a running world and reads its world position at chosen moments of a
 * three-second cycle. One frame runs before the clock is counted, and the tolerances take up that
 * extra frame.
 */
#include <gtest/gtest.h>

#include "game/hud/FloatingArrow.h"
#include "tests/game/GameFixture.h"

namespace {

class FloatingArrowTest : public GameFixture {};

TEST_F(FloatingArrowTest, BobsHalfAUnitUpAndBackEveryThreeSeconds) {
  engine::SceneObject& arrow = world.CreateObject("Arrow");
  arrow.GetTransform().SetPosition({1, 2, 3});
  arrow.AddComponent<FloatingArrow>();
  Frames(1);
  Seconds(0.75);  // half way up; sine ease-in-out is symmetric
  EXPECT_NEAR(arrow.GetTransform().Position().y, 2.25f, 0.02f);
  Seconds(0.75);
  EXPECT_NEAR(arrow.GetTransform().Position().y, 2.5f, 0.01f);
  Seconds(1.5);
  EXPECT_NEAR(arrow.GetTransform().Position().y, 2, 0.01f);
  Seconds(1.5);  // and on, for ever
  EXPECT_NEAR(arrow.GetTransform().Position().y, 2.5f, 0.01f);
  EXPECT_FLOAT_EQ(arrow.GetTransform().Position().x, 1);
}

TEST_F(FloatingArrowTest, AnArrowOverSomethingMovedAboutBobsAboveItWhereverItGoes) {
  engine::SceneObject& holder = world.CreateObject("Shirt");
  engine::SceneObject& arrow = world.CreateObject("Arrow", &holder);
  // The local height 0.6 is the rest point, so the top of the bob is 0.6 + 0.5 = 1.1. Moving the
  // holder after the first frame shows that the bob does not pin the arrow to its old place.
  arrow.GetTransform().SetLocalPosition({0, 0.6f, 0});
  arrow.AddComponent<FloatingArrow>();
  Frames(1);
  holder.GetTransform().SetPosition({4, 0, -2});
  Seconds(1.5);
  const engine::Vector3 top = arrow.GetTransform().Position();
  EXPECT_NEAR(top.x, 4, 1e-4);
  EXPECT_NEAR(top.z, -2, 1e-4);
  EXPECT_NEAR(top.y, 1.1f, 0.01f);
}

}  // namespace
