/*
 * Draws all values from one generator that starts from a fixed seed, so without a call to Seed the
 * same calls in the same order still repeat.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(20261223u);
  return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without a draw and does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly, so both ends are reachable.
  const std::uint64_t bits = Generator()() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

}  // namespace engine
