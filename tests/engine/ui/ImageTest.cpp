/*
 * Checks that an image's fill amount stays within 0 and 1 whether it goes through the setter,
 * which stores the limited value, or straight into the public field, where the getter limits it on
 * reading.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Core.h"
#include "engine/ui/Image.h"

using namespace engine;

TEST(Image, FillAmountStaysWithinZeroAndOne) {
  struct Case {
    float given, expected;
  };
  // NaN is neither below 0 nor above 1, so plain comparisons would let it through.
  const Case cases[] = {{-0.5f, 0},
                        {0, 0},
                        {0.4f, 0.4f},
                        {1, 1},
                        {1.7f, 1},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}};
  World world;
  Image* image = world.CreateObject("EnergyBar").AddComponent<Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    image->SetFillAmount(c.given);
    EXPECT_FLOAT_EQ(image->fillAmount, c.expected);
    image->fillAmount = c.given;  // as content or a careless caller would write it
    EXPECT_FLOAT_EQ(image->FillAmount(), c.expected);
  }
}
