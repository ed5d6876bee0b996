// Loading cost per object against nesting depth: the same number of objects as
// flat rows or as chains up to the deepest a content file may hold. Loading is
// linear when the time per object stays level as the chains deepen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFile.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int OBJECTS = 4096;

// OBJECTS objects as chains of `depth`, each object a child of the one before.
std::string Chains(int depth) {
  std::string text = R"({"objects": [)";
  for (int chain = 0; chain < OBJECTS / depth; ++chain) {
    if (chain > 0) text += ",";
    for (int level = 0; level < depth; ++level)
      text += R"({"name": "N)" + std::to_string(level) + R"(", "position": [1, 0, 0])" +
              (level + 1 < depth ? R"(, "children": [)" : "");
    for (int level = 0; level < depth; ++level) text += level == 0 ? "}" : "]}";
  }
  return text + "]}";
}

void ContentLoadNestedChains(benchmark::State& state) {
  const int depth = static_cast<int>(state.range(0));
  const std::string text = Chains(depth);
  const ContentLibrary library(RILO_SOURCE_DIR "/content");
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    if (!library.LoadSceneText(*world, text, "chains.json")) {
      state.SkipWithError("the chains were refused");
      return;
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["time_per_object"] = benchmark::Counter(static_cast<double>(OBJECTS) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ContentLoadNestedChains)->Arg(1)->Arg(8)->Arg(SceneFile::MAX_OBJECT_DEPTH)->Unit(benchmark::kMillisecond);

}  // namespace
