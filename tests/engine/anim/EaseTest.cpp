/*
 * Checks easing curves at their ends, past their ends and at a few hand-worked middles.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop takes the enum values as running without a gap from 0 to InOutBack, so a curve
  // declared after InOutBack would go unchecked.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
    SCOPED_TRACE(i);
    const Ease ease = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(ApplyEase(ease, 0), 0);
    EXPECT_FLOAT_EQ(ApplyEase(ease, 1), 1);
    // Outside the tween's time the value holds still.
    EXPECT_FLOAT_EQ(ApplyEase(ease, -0.5f), 0);
    EXPECT_FLOAT_EQ(ApplyEase(ease, 1.5f), 1);
  }
}

TEST(Ease, MiddlesMatchTheirCurves) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The Out curves mirror the In ones: OutCubic gives 1 - 0.5^3 = 0.875 and OutQuad 1 - 0.5^2 =
  // 0.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InBack, 0.5f, -0.0876975f},  // 0.25 * (2.70158 * 0.5 - 1.70158): pulled back first
      {Ease::OutQuad, 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
  }
}
