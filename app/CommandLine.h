// The executable's command line, for players and for automation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/bot/AutoplayGoal.h"
#include "engine/core/Log.h"

enum class ControlScheme { Desktop, Mobile };

// The longest --seconds: about 115 days of frames at 60 a second, so the count of frames fits an int.
constexpr double MAX_SECONDS = 10'000'000;

struct CommandLine {
  bool headless = false;
  std::optional<int> frames;
  std::optional<double> seconds;  // frames of the fixed frame time, whatever the time scale
  int scene = 0;
  std::optional<std::filesystem::path> dataDirectory;
  std::optional<std::filesystem::path> prefsFile;
  std::optional<std::filesystem::path> inputScript;
  std::optional<std::filesystem::path> recordInput;  // every input the run receives, as a script by frame
  std::optional<std::uint64_t> seed;
  engine::LogLevel logLevel = engine::LogLevel::Info;
  std::optional<std::filesystem::path> screenshot;  // a PNG of the last frame; needs a window
  std::optional<ControlScheme> controls;            // unset: the device's touch screen decides
  int windowWidth = 1280;                           // --window WxH; also the screen a headless run lays out on
  int windowHeight = 720;
  bool dumpStore = false;
  bool dumpObjects = false;
  bool fullscreen = false;  // this run opens fullscreen, whatever is stored
  bool stats = false;       // one JSON line of frame statistics at exit
  // The 3D pass's resolution for this run, 0.5 to 1; the stored "render_scale" otherwise.
  std::optional<float> renderScale;
  float density = 0;          // --density: pixels per point over the display's; 0 the display's own
  bool checkContent = false;  // check the content whole and exit, instead of playing
  bool autoplay = false;      // the bot plays, from what the store holds
  std::optional<AutoplayGoal> autoplayUntil;
  double autoplayPatience = 120;  // seconds without progress before the bot says it is stuck
  bool help = false;
  bool version = false;
};

// Fills `options`; on a bad argument returns false with `error` saying what is wrong.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error);
// The options, then where this machine keeps the saves and the log, and the
// environment variables the game reads.
std::string CommandLineUsage();
// "rilo 1.0.0", the build's version.
std::string VersionLine();
