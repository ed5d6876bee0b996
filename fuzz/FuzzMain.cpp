// rilo_fuzz: runs seeded random inputs through the game's readers.
//   rilo_fuzz [--runs N] [--seed S] TARGET...   (or "all")
//   rilo_fuzz --replay FILE [--verbose] TARGET    (one input, with its log)
// Meant for the sanitizer build, where a fault stops the run; the input that
// caused it is written to fuzz-crash-TARGET.bin in the current folder first.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"
#include "game/GameClasses.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif
#include <unistd.h>

#include <csignal>

namespace {

// What is running now, for the crash report; written with plain calls only.
const Bytes* g_input = nullptr;
std::string g_crashFile;

void SaveInput() {
  if (!g_input) return;
  if (std::FILE* out = std::fopen(g_crashFile.c_str(), "wb")) {
    std::fwrite(g_input->data(), 1, g_input->size(), out);
    std::fclose(out);
  }
}

void OnSignal(int signal) {
  SaveInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void WatchForCrashes() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(&SaveInput);
#endif
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, &OnSignal);
}

Bytes ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::vector<Bytes> LoadSeeds(const FuzzTarget& target) {
  std::vector<Bytes> seeds;
  for (const std::string& name : target.seeds) {
    const std::filesystem::path path = std::filesystem::path(RILO_SOURCE_DIR) / name;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(path)) {
      files.push_back(path);
    }
    std::sort(files.begin(), files.end());  // the same order, the same run
    for (const auto& file : files) seeds.push_back(ReadBytes(file));
  }
  if (seeds.empty()) seeds.emplace_back();
  return seeds;
}

bool Run(const FuzzTarget& target, const Bytes& input) {
  g_input = &input;
  const bool accepted = target.run(input);
  g_input = nullptr;
  return accepted;
}

void Fuzz(const FuzzTarget& target, long runs, std::uint64_t seed) {
  g_crashFile = "fuzz-crash-" + target.name + ".bin";
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Bytes> seeds = LoadSeeds(target);
  Mutator mutator(seed);
  long accepted = 0;
  for (const Bytes& input : seeds) accepted += Run(target, input);
  for (long i = 0; i < runs; ++i) {
    const Bytes& source = seeds[static_cast<std::size_t>(i) % seeds.size()];
    // Half of a binary target's inputs still get the edits that move bytes about.
    const bool inPlace = target.binary && i % 2 == 0;
    accepted += Run(target, inPlace ? mutator.MutateInPlace(source) : mutator.Mutate(source, seeds));
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("fuzz %-12s %ld seeds, %ld mutated inputs, %ld accepted, %.1f s\n", target.name.c_str(),
              static_cast<long>(seeds.size()), runs, accepted, took.count());
  std::fflush(stdout);
}

const FuzzTarget* Find(const std::string& name) {
  for (const FuzzTarget& target : FuzzTargets())
    if (target.name == name) return &target;
  std::cerr << "rilo_fuzz: no target '" << name << "'; the targets are:";
  for (const FuzzTarget& target : FuzzTargets()) std::cerr << ' ' << target.name;
  std::cerr << '\n';
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = -1;  // each target's own
  std::uint64_t seed = 1;
  std::vector<std::string> names;
  std::string replay;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      runs = std::strtol(argv[++i], nullptr, 10);
    } else if (argument == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (argument == "--verbose") {
      verbose = true;
    } else if (argument == "--replay" && i + 1 < argc) {
      replay = argv[++i];
    } else {
      names.push_back(argument);
    }
  }
  if (names.empty()) {
    std::cerr << "usage: rilo_fuzz [--runs N] [--seed S] TARGET... | all; rilo_fuzz --replay FILE [--verbose] TARGET\n";
    return 2;
  }
  engine::Log::SetConsoleEnabled(verbose);  // refusals are the expected outcome; they would drown the figures
  engine::RegisterEngineClasses();
  RegisterGameClasses();
  WatchForCrashes();

  if (names == std::vector<std::string>{"all"}) {
    names.clear();
    for (const FuzzTarget& target : FuzzTargets()) names.push_back(target.name);
  }
  for (const std::string& name : names) {
    const FuzzTarget* target = Find(name);
    if (!target) return 2;
    if (!replay.empty()) {
      const bool accepted = Run(*target, ReadBytes(replay));
      std::printf("%s: %s\n", replay.c_str(), accepted ? "accepted" : "refused");
      continue;
    }
    Fuzz(*target, runs >= 0 ? runs : target->runs, seed);
  }
  return 0;
}
