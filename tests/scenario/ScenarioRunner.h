// Runs the real executable headless in a temporary data folder and collects
// what it printed, for scenario tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

struct GameRun {
  int exitCode = -1;
  std::string out;  // standard output: dumps
  std::string log;  // standard error: the log
};

class ScenarioFolder {
 public:
  ScenarioFolder() {
    std::random_device random;
    path = std::filesystem::temp_directory_path() / ("rilo-scenario-" + std::to_string(random()));
    std::filesystem::create_directories(path);
  }
  ~ScenarioFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const auto file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path path;
};

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `environment` is prefixed to the command ("RILO_CONTENT_DIR=... ").
inline GameRun RunGame(const ScenarioFolder& folder, const std::vector<std::string>& arguments,
                       const std::string& environment = "") {
  std::string command = environment + Quote(RILO_EXECUTABLE);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  const auto out = folder.path / "stdout.txt";
  const auto log = folder.path / "stderr.txt";
  command += " >" + Quote(out.string()) + " 2>" + Quote(log.string());
  const int status = std::system(command.c_str());
  GameRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(out);
  run.log = ReadAll(log);
  return run;
}

// What to put before the executable so that it runs in a window: nothing under a
// display, else xvfb-run with a screen that holds the largest window the tests
// open. False when there is neither.
inline bool WindowPrefix(std::string& prefix) {
  const char* display = std::getenv("DISPLAY");
  // The GL driver and D-Bus leak a little at exit, which a sanitizer build would
  // report as a failed run; the headless runs catch leaks of the game's own code.
  // Drawn at the low quality: the software renderer's shadow pass would double every windowed
  // test's time, and what these runs check does not depend on the looks.
  prefix = "ASAN_OPTIONS=detect_leaks=0 RILO_GRAPHICS_QUALITY=0 ";
  if (display && *display) return true;
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return false;
  prefix += "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 2560x1440x24' ";
  return true;
}
