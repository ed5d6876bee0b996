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

}  // namespace
