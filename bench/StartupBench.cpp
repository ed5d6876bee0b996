// From starting the headless executable to the end of its first frame (and its exit).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>

// Each iteration spawns a child process and blocks until it exits, so process creation and
// shutdown count too. A failed start or a nonzero exit ends the run with an error.
extern char** environ;

namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "rilo-bench-startup";
  std::string executable = RILO_EXECUTABLE;
  std::string dataDir = data.string();
  std::string headless = "--headless", frames = "--frames", one = "1", dataFlag = "--data-dir", level = "--log-level",
              error = "error";
  // posix_spawn needs writable char pointers and a closing nullptr; the strings above own the text
  // and must outlive the loop.
  char* arguments[] = {executable.data(), headless.data(), frames.data(), one.data(), dataFlag.data(),
                       dataDir.data(),    level.data(),    error.data(),  nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawn(&child, executable.c_str(), nullptr, nullptr, arguments, environ) != 0) {
      state.SkipWithError("cannot start the executable");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the executable failed");
      break;
    }
  }
  std::filesystem::remove_all(data);
}

}  // namespace

// Wall time is the measure because the work happens in the child, not on this process's CPU clock.
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
