#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int INT_TOP = std::numeric_limits<int>::max();
constexpr int INT_BOTTOM = std::numeric_limits<int>::min();

TEST(CheckedNumber, SumsAndProductsStopAtTheEndsOfInt) {
  struct Case {
    int a, b, sum, product;
  };
  const Case cases[] = {
      {2, 3, 5, 6},
      {INT_TOP, 1, INT_TOP, INT_TOP},
      {INT_TOP, INT_TOP, INT_TOP, INT_TOP},
      {INT_BOTTOM, -1, INT_BOTTOM, INT_TOP},
      {INT_TOP - 1, 1, INT_TOP, INT_TOP - 1},
      {-5, INT_TOP, INT_TOP - 5, INT_BOTTOM},
      {INT_BOTTOM, INT_TOP, -1, INT_BOTTOM},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checked::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(checked::SaturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
  }
  EXPECT_EQ(checked::SaturatingAdd(std::numeric_limits<std::int64_t>::max(), std::int64_t{3600}),
            std::numeric_limits<std::int64_t>::max());
}

TEST(CheckedNumber, DoublesBecomeIntegersOnlyInsideTheirRange) {
  struct Case {
    double value;
    std::int64_t expected;
    bool warned;
  };
  const double huge = 1e300;
  const Case cases[] = {
      {50, 50, false},
      {50.9, 50, false},
      {1000, 1000, false},
      {1000.5, 1000, true},
      {huge, 1000, true},
      {-huge, 1, true},
      {std::numeric_limits<double>::infinity(), 1000, true},
      {-std::numeric_limits<double>::infinity(), 1, true},
      {std::nan(""), 7, true},
      {0, 1, true},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(checked::ToInteger(c.value, 1, 1000, 7, "The service setting 'analytics_batch_size'"), c.expected)
        << c.value;
    EXPECT_EQ(log.Contains("The service setting 'analytics_batch_size'"), c.warned) << c.value;
  }
  // At the ends of int64 itself the comparison still holds: 2^63 has no int64 to become.
  EXPECT_EQ(checked::ToInteger(9.3e18, 0, std::numeric_limits<std::int64_t>::max(), 0, "key"),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(checked::ToInt(-1e300, INT_BOTTOM, INT_TOP, 0, "key"), INT_BOTTOM);
}

TEST(CheckedNumber, DurationsHaveAFloorAndACeiling) {
  using std::chrono::milliseconds;
  struct Case {
    double seconds;
    milliseconds expected;
  };
  const Case cases[] = {
      {1e-7, milliseconds(100)},          {-3, milliseconds(100)},
      {2.5, milliseconds(2500)},          {1e17, milliseconds(86400000)},
      {std::nan(""), milliseconds(5000)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checked::ToDuration(c.seconds, 0.1, 86400, 5, "The service setting 'remote_config_poll_seconds'"),
              c.expected)
        << c.seconds;
}

}  // namespace
}  // namespace engine
