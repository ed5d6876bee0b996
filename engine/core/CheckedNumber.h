// Numbers that come from outside (a file, the store, the network, the command line) made into the
// game's integers and durations one way: sums saturate at the ends of int, a double becomes an
// integer only through a range check (NaN and 1e300 included), and a time is held within limits.
// A number that had to be changed is named in the log by the key it came under.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <string_view>

namespace engine::checked {

// a + b, held at INT_MIN or INT_MAX instead of wrapping (a counter at the top of its range stays there).
int SaturatingAdd(int a, int b);
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
int SaturatingMultiply(int a, int b);

// `value` within [low, high]: a value outside is held at the nearer end, a NaN gives `fallback`;
// either is a warning naming `key`, which
// says where the number came from ("The service setting 'analytics_batch_size'"). Never undefined, whatever the double.
std::int64_t ToInteger(double value, std::int64_t low, std::int64_t high, std::int64_t fallback, std::string_view key);
int ToInt(double value, int low, int high, int fallback, std::string_view key);

// Seconds as milliseconds within [lowSeconds, highSeconds] (both finite, at most about 2^53 ms);
// a period's floor keeps a tiny or negative value from turning a wait into a busy loop.
std::chrono::milliseconds ToDuration(double seconds, double lowSeconds, double highSeconds, double fallbackSeconds,
                                     std::string_view key);

}  // namespace engine::checked
