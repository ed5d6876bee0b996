// Numbers from outside input reach integer fields only when they fit: no
// conversion of a double past int64 (undefined), and errors that name the number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/Value.h"

using engine::Value;

// Being whole and fitting int64 are checked apart: 1e300 is whole yet no integer, 2.5 is neither,
// and infinity and NaN count as neither as well.
TEST(Value, IntegersAreOnlyWholeNumbersThatFit64Bits) {
  struct Case {
    double number;
    bool integer;
    bool whole;
  };
  const Case cases[] = {
      {3.0, true, true},
      {-9223372036854775808.0, true, true},  // -2^63 fits
      {9223372036854775808.0, false, true},  // 2^63 does not
      {1e300, false, true},
      {-1e300, false, true},
      {2.5, false, false},
      {std::numeric_limits<double>::infinity(), false, false},
      {std::nan(""), false, false},
  };
  for (const Case& c : cases) {
    const Value value(c.number);
    EXPECT_EQ(value.IsInteger(), c.integer) << c.number;
    EXPECT_EQ(value.IsWholeNumber(), c.whole) << c.number;
  }
  // AsInteger clamps a number beyond int64 to the nearer limit, so a caller who skips IsInteger
  // still gets a defined result.
  EXPECT_EQ(Value(1e300).AsInteger(), INT64_MAX);
  EXPECT_EQ(Value(-1e300).AsInteger(), INT64_MIN);
}

TEST(Value, NumericCodecsRefuseWhatDoesNotFitAndNameTheNumber) {
  engine::NoReferences context;
  struct Case {
    Value value;
    const char* message;  // empty when it fits
  };
  // 2147483648 is one more than an int holds, so the message gives the range. 1e30 is whole but
  // past int64 and is printed as a double, while 1.5 is refused for its kind and not its size.
  const Case ints[] = {
      {Value(7), ""},
      {Value(std::int64_t{2147483648}), "integer 2147483648 is out of range (-2147483648 to 2147483647)"},
      {Value(1e30), "integer 1e+30 is out of range"},
      {Value(1.5), "expects an integer, got a number"}};
  for (const Case& c : ints) {
    int out = 0;
    std::string error;
    EXPECT_EQ(engine::FieldCodec<int>::Read(c.value, out, context, error), *c.message == '\0') << c.value.ToString();
    // An empty message is found at position 0 of any string, so rows that fit pass here and rest
    // on the check of the result above.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The largest float is about 3.4e38, so 1e300 must be refused and not turned into infinity.
  const Case floats[] = {{Value(0.25), ""},
                         {Value(1e300), "number 1e+300 is out of range"},
                         {Value(std::numeric_limits<double>::infinity()), "is out of range"}};
  for (const Case& c : floats) {
    float out = 0;
    std::string error;
    EXPECT_EQ(engine::FieldCodec<float>::Read(c.value, out, context, error), *c.message == '\0') << c.value.ToString();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}
