#include "engine/core/CheckedNumber.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::checked {

int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

int SaturatingMultiply(int a, int b) {
  int product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

std::int64_t ToInteger(double value, std::int64_t low, std::int64_t high, std::int64_t fallback, std::string_view key) {
  if (std::isnan(value)) {
    Log::Warning(key, " is not a number; ", fallback, " is used");
    return fallback;
  }
  // Compared as doubles: a double at or past 2^63 has no int64 to become, and the cast would be undefined.
  if (value < static_cast<double>(low)) {
    Log::Warning(key, " is ", value, ", below its least value; ", low, " is used");
    return low;
  }
  if (value >= static_cast<double>(high)) {
    if (value > static_cast<double>(high)) Log::Warning(key, " is ", value, ", past its limit; ", high, " is used");
    return high;
  }
  return static_cast<std::int64_t>(value);
}

int ToInt(double value, int low, int high, int fallback, std::string_view key) {
  return static_cast<int>(ToInteger(value, low, high, fallback, key));
}

std::chrono::milliseconds ToDuration(double seconds, double lowSeconds, double highSeconds, double fallbackSeconds,
                                     std::string_view key) {
  double held = seconds;
  if (std::isnan(seconds)) {
    Log::Warning(key, " is not a number; ", fallbackSeconds, " s is used");
    held = fallbackSeconds;
  } else if (seconds < lowSeconds) {
    Log::Warning(key, " is ", seconds, " s, below its least value; ", lowSeconds, " s is used");
    held = lowSeconds;
  } else if (seconds > highSeconds) {
    Log::Warning(key, " is ", seconds, " s, past its limit; ", highSeconds, " s is used");
    held = highSeconds;
  }
  return std::chrono::milliseconds(std::llround(held * 1000));
}

}  // namespace engine::checked
