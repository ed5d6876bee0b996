// The readers of outside input that the fuzzer drives, one target each, with
// the seeds each starts from (under the source tree).
#pragma once

#include <string>
#include <vector>

#include "fuzz/Mutator.h"

struct FuzzTarget {
  std::string name;
  std::vector<std::string> seeds;   // files or folders, relative to the source tree
  bool (*run)(const Bytes& input);  // true when the input was accepted
  bool binary = false;              // mutated in place: its offsets point into itself
  long runs = 0;                    // mutated inputs of a default run
};

const std::vector<FuzzTarget>& FuzzTargets();
