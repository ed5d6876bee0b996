// A small seeded mutator for fuzzing with g++ under the sanitizer build: it
// changes a seed input by a few random edits (bytes, runs, tokens that have
// broken readers before, pieces of other seeds). The same seed, the same inputs.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : _random(seed) {}

  // One to four edits of `input`; `corpus` gives pieces to splice in.
  Bytes Mutate(const Bytes& input, const std::vector<Bytes>& corpus);
  // For binary files whose offsets point into themselves: edits in place (and
  // cuts), so that most inputs get past the first checks.
  Bytes MutateInPlace(const Bytes& input);

 private:
  std::size_t Below(std::size_t bound);  // 0 <= n < bound; 0 when bound is 0
  void Edit(Bytes& data, const std::vector<Bytes>& corpus);

  std::mt19937_64 _random;
};
