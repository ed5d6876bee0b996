// What grows with the size of outside input, measured at two sizes each so that the scaling shows:
// printing a store of many keys (--dump-store, through the executable) and loading a language table
// of many phrase objects (a part is read the same way). Both should grow in line with the input.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Localization.h"

namespace {

namespace fs = std::filesystem;

void DumpStoreOfManyKeys(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("rilo-bench-dump-" + std::to_string(getpid()));
  fs::remove_all(data);
  {
    engine::SettingsStore store;
    if (!store.Open(data / "settings.db")) {
      state.SkipWithError("cannot open the store in a temporary folder");
      return;
    }
    for (int i = 0; i < state.range(0); ++i) store.SetInt("key_" + std::to_string(i), i);
    store.Save();
  }
  const std::string command = std::string(RILO_EXECUTABLE) + " --headless --frames 1 --log-level error --dump-store" +
                              " --data-dir " + data.string() + " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the executable failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove_all(data);
}
BENCHMARK(DumpStoreOfManyKeys)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond)->UseRealTime();

void LanguagePartOfManyPhrases(benchmark::State& state) {
  std::string part = R"({"phrases": {)";
  for (int i = 0; i < state.range(0); ++i)
    part += std::string(i ? ", " : "") + "\"phrase_" + std::to_string(i) + R"(": {"text": "Text )" + std::to_string(i) +
            R"(", "voice": ""})";
  part += "}}";
  engine::Log::SetConsoleEnabled(false);
  engine::Localization& tables = engine::Localization::Instance();
  for (auto _ : state) {
    tables.Reset();
    if (!tables.LoadFromString("en", part, "en.json")) {
      state.SkipWithError("the part was refused");
      break;
    }
  }
  tables.Reset();
  engine::Log::SetConsoleEnabled(true);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(part.size()));
}
BENCHMARK(LanguagePartOfManyPhrases)->Arg(13000)->Arg(130000)->Unit(benchmark::kMillisecond);

}  // namespace
