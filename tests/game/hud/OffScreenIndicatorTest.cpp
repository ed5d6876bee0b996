#include <gtest/gtest.h>

#include <cmath>

#include "game/hud/OffScreenIndicator.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

class OffScreenIndicatorTest : public MarkerFixture {
 protected:
  OffScreenIndicatorTest() {
    indicator = world.CreateObject("Indicator").AddComponent<OffScreenIndicator>();
    arrow = Widget("Arrow");
    arrow->sizeDelta = {40, 40};
    indicator->arrowUI = arrow;
    Frames(1);
  }

  bool ArrowShown() const { return arrow->Object().ActiveSelf(); }
  float ArrowAngle() const {
    float angle = arrow->GetTransform().LocalEulerAngles().z;
    return angle > 180 ? angle - 360 : angle;
  }

  OffScreenIndicator* indicator = nullptr;
  engine::UiRect* arrow = nullptr;
};

TEST_F(OffScreenIndicatorTest, StartsHiddenAndWithoutTargetLeavesTheArrowAlone) {
  EXPECT_EQ(indicator->cam.Get(), camera);
  EXPECT_FALSE(ArrowShown());
  arrow->Object().SetActive(true);
  Frames(2);
  EXPECT_TRUE(ArrowShown());
}

TEST_F(OffScreenIndicatorTest, PlacesTheArrowAtTheBorderTowardsTheTarget) {
  struct Case {
    const char* what;
    engine::Vector3 target;
    engine::Vector2 place;  // screen pixels
    float angle;            // degrees
  };
  const Case cases[] = {
      {"far to the right", {1000, 0, 1}, {1870, 540}, -90},
      {"far to the left", {-1000, 0, 1}, {50, 540}, 90},
      // Both offsets use half the width as radius, so a target high above is clamped.
      {"high above", {0, 1000, 1}, {960, 1030}, 0},
      // Behind and to the left: the mirrored point lies on the left.
      {"behind, to the left", {-40, 0, -10}, {50, 540}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    indicator->target = &Target(c.target);
    Frames(1);
    ASSERT_TRUE(ArrowShown());
    const engine::Vector2 centre = ScreenCentre(*arrow);
    EXPECT_NEAR(centre.x, c.place.x, 0.5f);
    EXPECT_NEAR(centre.y, c.place.y, 0.5f);
    EXPECT_NEAR(ArrowAngle(), c.angle, 0.1f);
  }
}

TEST_F(OffScreenIndicatorTest, AnOnScreenTargetHidesTheArrow) {
  indicator->target = &Target({1000, 0, 1});
  Frames(1);
  ASSERT_TRUE(ArrowShown());
  indicator->target->GetTransform().SetPosition({1, 1, 10});
  Frames(1);
  EXPECT_FALSE(ArrowShown());
}

TEST_F(OffScreenIndicatorTest, ATargetStraightBehindFollowsTheCameraForward) {
  // Looking down and to the right, so that the forward vector has an x and a y.
  camera->GetTransform().SetEulerAngles({30, 45, 0});
  const engine::Vector3 forward = camera->GetTransform().Forward();
  indicator->target = &Target(forward * -10);
  Frames(1);
  ASSERT_TRUE(ArrowShown());
  const engine::Vector2 flat = engine::Vector2{forward.x, forward.y}.Normalized();
  EXPECT_NEAR(ArrowAngle(), std::atan2(flat.y, flat.x) * engine::RAD_TO_DEG - 90, 0.1f);
  const engine::Vector2 centre = ScreenCentre(*arrow);
  EXPECT_NEAR(centre.x, std::clamp(flat.x * 910 + 960, 50.0f, 1870.0f), 0.5f);
  EXPECT_NEAR(centre.y, std::clamp(flat.y * 910 + 540, 50.0f, 1030.0f), 0.5f);
  // Not where the mirrored point would put it: that is the screen's centre.
  EXPECT_GT(std::fabs(centre.x - 960), 100);
}

TEST_F(OffScreenIndicatorTest, ActivateArrowUIShowsAndHides) {
  indicator->ActivateArrowUI(true);
  EXPECT_TRUE(ArrowShown());
  indicator->ActivateArrowUI(false);
  EXPECT_FALSE(ArrowShown());
}

}  // namespace
