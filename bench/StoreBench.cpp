// 10,000 settings writes followed by one save, as a level's worth of progress would be stored.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SettingsStore.h"

namespace {

constexpr int WRITES = 10000;

void StoreWritesThenSave(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("rilo-store-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);

  // Keys are made up front so that the loop measures the store, not string formatting.
  std::vector<std::string> keys;
  keys.reserve(WRITES);
  for (int i = 0; i < WRITES; ++i) keys.push_back("level." + std::to_string(i % 97) + ".item." + std::to_string(i));
  const std::string text = "Рило нашёл ключ";

  engine::SettingsStore store;
  if (!store.Open(dir / "settings.db")) {
    state.SkipWithError("cannot open the store in a temporary folder");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    // Each round changes every value, so every save writes all of them.
    ++round;
    for (int i = 0; i < WRITES; ++i) {
      switch (i % 3) {
        case 0:
          store.SetInt(keys[i], round + i);
          break;
        case 1:
          store.SetFloat(keys[i], static_cast<float>(round) * 0.5f + static_cast<float>(i));
          break;
        default:
          store.SetString(keys[i], text + std::to_string(round));
          break;
      }
    }
    if (!store.Save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  const auto writes = static_cast<double>(state.iterations()) * WRITES;
  state.SetItemsProcessed(static_cast<int64_t>(writes));
  state.counters["time_per_write"] =
      benchmark::Counter(writes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  store.Close();
  fs::remove_all(dir);
}
BENCHMARK(StoreWritesThenSave)->Unit(benchmark::kMillisecond);

}  // namespace
