/*
 * Checks how a Slider turns a requested value into the one it keeps, and when its listeners hear
 * of it. A table drives SetValue through clamping, rounding, reversed bounds and a refused value.
 * The other tests cover the silent setter, a value written straight into the field as content
 * does, and the mapping between the range and a 0 to 1 fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// One row: the bounds, the value before the call, the value asked for and the value kept. When
// notified is true, listeners must hear expected, not set.
struct SliderCase {
  const char* name;
  float minValue, maxValue;
  bool wholeNumbers;
  float start, set;
  float expected;
  bool notified;
};

}  // namespace

TEST(Slider, SetValueClampsRoundsAndNotifiesOnlyOnChange) {
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  const SliderCase cases[] = {
      {"inside the range", 0, 1, false, 0, 0.25f, 0.25f, true},
      {"above the maximum", 0, 1, false, 0, 3, 1, true},
      {"below the minimum", 0, 1, false, 0.5f, -2, 0, true},
      {"the same value", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
      {"clamped onto the current value", 0, 1, false, 1, 5, 1, false},
      {"whole numbers round", 0, 10, true, 0, 3.6f, 4, true},
      {"whole numbers round halves away from zero", 0, 10, true, 0, 2.5f, 3, true},
      {"whole numbers round onto the current value", 0, 10, true, 4, 4.4f, 4, false},
      {"whole numbers clamp after rounding", 0, 10, true, 0, 12.7f, 10, true},
      {"bounds written the wrong way round", 10, 0, false, 5, 15, 10, true},
      {"not a number is refused", 0, 1, false, 0.5f, NaN, 0.5f, false},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    LogCapture log;
    Slider* slider = world.CreateObject("Volume").AddComponent<Slider>();
    // The bounds come before the starting value, because the setter clamps: a start of 4 under the
    // default maximum of 1 would become 1.
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    // Set silently and before the subscription, so heard holds only what SetValue causes.
    slider->SetValueWithoutNotify(c.start);
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float value) { heard.push_back(value); });

    slider->SetValue(c.set);

    EXPECT_FLOAT_EQ(slider->GetValue(), c.expected);
    // Comparing whole vectors checks the number of notifications as well as the value: asking for
    // 12.7 within 0 to 10 must give exactly one, carrying 10.
    EXPECT_EQ(heard, c.notified ? std::vector<float>{c.expected} : std::vector<float>{});
    // NaN is the one input that logs an error. It needs isnan, since NaN compares unequal even to
    // itself.
    EXPECT_EQ(log.Count(LogLevel::Error), std::isnan(c.set) ? 1 : 0);
  }
}

TEST(Slider, WithoutNotifyChangesTheValueSilently) {
  World world;
  Slider* slider = world.CreateObject("Volume").AddComponent<Slider>();
  int heard = 0;
  slider->onValueChanged.Subscribe([&](float) { ++heard; });
  slider->SetValueWithoutNotify(7);
  // The silent setter skips the listeners but not the clamp: 7 is cut to the default maximum, 1.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
  EXPECT_EQ(heard, 0);
}

TEST(Slider, ContentValueIsBroughtIntoRangeOnCreation) {
  World world;
  world.BeginCreationBatch();
  Slider* slider = world.CreateObject("Progress").AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  // A plain field write runs no setter, so 7.4 stays out of range until the batch ends and
  // creation brings it to 5.
  slider->value = 7.4f;
  world.EndCreationBatch();
  EXPECT_FLOAT_EQ(slider->GetValue(), 5);
}

TEST(Slider, NormalizedValueMapsTheRange) {
  World world;
  Slider* slider = world.CreateObject("Sensitivity").AddComponent<Slider>();
  slider->minValue = 2;
  slider->maxValue = 6;
  slider->SetValue(3);
  // (3 - 2) / (6 - 2) = 0.25: the fraction is measured from the minimum, not from zero.
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);

  slider->SetNormalizedValue(0.5f);
  // 2 + 0.5 * (6 - 2) = 4, the same mapping in reverse.
  EXPECT_FLOAT_EQ(slider->GetValue(), 4);
  slider->SetNormalizedValue(2);  // a fraction beyond 1 means the maximum
  EXPECT_FLOAT_EQ(slider->GetValue(), 6);

  slider->minValue = slider->maxValue = 6;
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);  // an empty range, not a division by zero
}
