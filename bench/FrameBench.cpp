// The cost of a frame per component: an empty per-frame step, one that
// increments a member, and components with no per-frame work at all.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

constexpr int OBJECTS = 10000;

class EmptyStep : public engine::Component {
 public:
  void Update() override {}
};

class CountingStep : public engine::Component {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

class NoStep : public engine::Component {};

template <class T>
void BM_FrameOfTenThousand(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < OBJECTS; ++i) world.CreateObject("object").AddComponent<T>();
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * OBJECTS);
  // Seconds per component per frame.
  state.counters["per_component"] =
      benchmark::Counter(OBJECTS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_FrameOfTenThousand, EmptyStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameOfTenThousand, CountingStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameOfTenThousand, NoStep)->Unit(benchmark::kMicrosecond);
