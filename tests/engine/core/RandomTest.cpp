/*
 * Checks that the same seed repeats the same integers, that integer ranges leave out their upper
 * bound, and that float ranges stay within both bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedRepeatsAndRangesHoldTheirBounds) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 4));
  Random::Seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 4), first[static_cast<std::size_t>(i)]);
  bool sawEach[4] = {};
  for (int value : first) {
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 4);
    sawEach[value] = true;
  }
  EXPECT_TRUE(sawEach[0] && sawEach[3]);
  // An empty range gives back its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    const float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
}
