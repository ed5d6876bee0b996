// A window's frame where vsync is refused: a millisecond of work, then the pacer's
// wait. Real time per frame is the cap's share (1/60 s); CPU per frame stays the
// work's, where an uncapped loop would spend all of it drawing again.
#include <benchmark/benchmark.h>

#include <thread>

#include "app/FramePacer.h"

namespace {

constexpr auto WORK = std::chrono::milliseconds(1);

// Busy for `work`, as drawing would be, so that the CPU column shows it.
void Work(FramePacer::Clock::duration work) {
  const auto until = FramePacer::Clock::now() + work;
  while (FramePacer::Clock::now() < until) benchmark::ClobberMemory();
}

void BM_CappedFrameWithoutVsync(benchmark::State& state) {
  FramePacer pacer;
  pacer.Cap(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    Work(WORK);
    const FramePacer::Clock::duration wait = pacer.FrameShown(FramePacer::Clock::now());
    if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
  }
  state.counters["cap_fps"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_CappedFrameWithoutVsync)->Arg(60)->Arg(144)->Unit(benchmark::kMillisecond)->UseRealTime();
