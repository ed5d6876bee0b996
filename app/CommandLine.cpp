#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "app/bot/Autoplay.h"
#include "engine/platform/Paths.h"

#ifndef RILO_VERSION
#define RILO_VERSION "unknown"
#endif

namespace {

// Accepts text only when the whole of it is one number. std::from_chars skips no blanks and takes
// no leading plus sign, and it stops at the first character that does not fit: "12x" stops at the
// x, short of the end, and is refused. Empty text and a value too large for Number are refused
// through the error code.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  // The end pointer bounds the read, so text needs no terminator and may be a slice of a longer
  // string, as in ParseWindowSize.
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

// "WxH", each side 1..16384 pixels.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first x: "1280x720" has it at index 4 and gives "1280" and "720". With a second
  // x, as in "1280x720x2", the right part "720x2" is no whole number and fails in ParseNumber, as
  // does a missing side.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  // The outputs are written only after both sides pass, so a refused size leaves the caller's
  // defaults as they were.
  width = w;
  height = h;
  return true;
}

}  // namespace

std::string VersionLine() { return std::string("rilo ") + RILO_VERSION; }

std::string CommandLineUsage() {
  const std::filesystem::path data = engine::DefaultDataDirectory();
  return std::string("Usage: rilo [options]\n") +
         "  --headless            run without a window\n"
         "  --frames N            run N frames, then exit\n"
         "  --seconds S           run S seconds of frame time, then exit\n"
         "  --scene N             start at scene N (0 menu, 1 intro, 2 player's room, 3 mini house, 4 Rilo's room)\n"
         "  --data-dir DIR        keep saved progress and the log in DIR\n"
         "  --prefs FILE.json     seed the store with {\"key\": integer, float or string} before start\n"
         "  --dump-store          print the whole store as one JSON object at exit\n"
         "  --dump-objects        print every object, its components and their fields as one JSON object at exit\n"
         "  --stats               print frames, mean and worst frame CPU time, draw calls, triangles and peak\n"
         "                        memory as one JSON line at exit\n"
         "  --input-script FILE   play timed input from a file of JSON lines\n"
         "  --record-input FILE   write every input the run receives as an input script by frame, to replay\n"
         "                        with --input-script FILE (the same --seed and store; the frame time is fixed)\n"
         "  --seed N              seed the random generator\n"
         "  --log-level LEVEL     debug, info (the default), warning or error\n"
         "  --screenshot FILE     write a PNG of the last frame (needs a window and --frames or --seconds)\n"
         "  --window WxH          the window's size in pixels (default 1280x720; headless, the screen laid out on)\n"
         "  --render-scale S      draw the 3D scene at S (0.5 to 1) of the window's resolution\n"
         "  --density D           lay out at D pixels per point (0.5 to 8; a Pixel 7's 2.625), over the display's\n"
         "  --controls SCHEME     desktop (keyboard and mouse) or mobile (touch controls, the mouse as a finger);\n"
         "                        without it a touch screen (or a first press by a finger) picks the touch controls\n"
         "  --fullscreen          open fullscreen (F11 or Alt+Enter switch at any time, and the choice is kept)\n"
         "  --check-content       load every scene and template alone, check every name they give, print\n"
         "                        each fault with its file and path, and exit (0 whole, 8 faults found)\n"
         "  --autoplay            a bot plays the story by the player's inputs, from what the store holds\n"
         "  --autoplay-until GOAL stop there: scene:NAME, task:ID or night:N (exit 0 on reaching it)\n"
         "  --autoplay-patience S seconds without progress before the bot reports where it is stuck (default\n"
         "                        120) and the run exits with 7\n"
         "  --version             print the version\n"
         "  --help                show this text\n"
         "\n"
         "Files:\n"
         "  saved progress        " +
         engine::SettingsFileIn(data).string() + "\n" + "  log                   " + engine::LogFileIn(data).string() +
         "\n" + "  (both in the data folder " + data.string() + ", or in --data-dir DIR)\n" +
         "  content               " + engine::ContentFolder().string() + "\n" +
         "\n"
         "Environment:\n"
         "  XDG_DATA_HOME         the data folder is $XDG_DATA_HOME/rilos-house (else ~/.local/share/rilos-house)\n"
         "  RILO_CONTENT_DIR      read the content (scenes, texts, sounds) from this folder\n"
         "  RILO_GRAPHICS_QUALITY draw at this quality (0 low, 1 medium, 2 high) whatever the settings hold\n"
         "  RILO_VOICES_DIR       read the voice clips from this folder\n"
         "  RILO_PACKAGED_CONTENT 1: read the content through SDL's file layer, as a phone's app reads its package\n"
         "  DISPLAY, WAYLAND_DISPLAY  the display to open the window on; without either the game runs headless\n"
         "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's video and sound drivers (dummy: no sound device)\n";
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view text;
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--dump-store") {
      options.dumpStore = true;
    } else if (flag == "--autoplay") {
      options.autoplay = true;
    } else if (flag == "--autoplay-until") {
      if (!value(text)) return false;
      options.autoplayUntil = ParseAutoplayGoal(text, error);
      if (!options.autoplayUntil) return false;
    } else if (flag == "--autoplay-patience") {
      if (!value(text)) return false;
      double patience = 0;
      if (!ParseNumber(text, patience) || !(patience > 0) || patience > MAX_SECONDS) {
        error = "--autoplay-patience needs a number of seconds above 0, not '" + std::string(text) + "'";
        return false;
      }
      options.autoplayPatience = patience;
    } else if (flag == "--check-content") {
      options.checkContent = true;
    } else if (flag == "--dump-objects") {
      options.dumpObjects = true;
    } else if (flag == "--stats") {
      options.stats = true;
    } else if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--version") {
      options.version = true;
    } else if (flag == "--fullscreen") {
      options.fullscreen = true;
    } else if (flag == "--frames") {
      int frames = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, frames) || frames < 0) {
        error = "--frames needs a whole number of frames >= 0, not '" + std::string(text) + "'";
        return false;
      }
      options.frames = frames;
    } else if (flag == "--seconds") {
      if (!value(text)) return false;
      double seconds = 0;
      if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > MAX_SECONDS) {
        error = "--seconds needs a number of seconds from 0 to " + std::to_string(static_cast<int>(MAX_SECONDS)) +
                ", not '" + std::string(text) + "'";
        return false;
      }
      options.seconds = seconds;
    } else if (flag == "--scene") {
      if (!value(text)) return false;
      if (!ParseNumber(text, options.scene) || options.scene < 0 || options.scene > 4) {
        error = "--scene needs a scene number from 0 to 4, not '" + std::string(text) + "'";
        return false;
      }
    } else if (flag == "--data-dir") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      options.dataDirectory = std::filesystem::path(text);
    } else if (flag == "--prefs") {
      if (!value(text)) return false;
      options.prefsFile = std::filesystem::path(text);
    } else if (flag == "--input-script") {
      if (!value(text)) return false;
      options.inputScript = std::filesystem::path(text);
    } else if (flag == "--record-input") {
      if (!value(text)) return false;
      options.recordInput = std::filesystem::path(text);
    } else if (flag == "--seed") {
      if (!value(text)) return false;
      std::uint64_t seed = 0;
      if (!ParseNumber(text, seed)) {
        error = "--seed needs a whole number >= 0, not '" + std::string(text) + "'";
        return false;
      }
      options.seed = seed;
    } else if (flag == "--log-level") {
      if (!value(text)) return false;
      if (!engine::Log::ParseLevel(text, options.logLevel)) {
        error = "--log-level needs debug, info, warning or error, not '" + std::string(text) + "'";
        return false;
      }
    } else if (flag == "--screenshot") {
      if (!value(text)) return false;
      if (text.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      options.screenshot = std::filesystem::path(text);
    } else if (flag == "--render-scale") {
      if (!value(text)) return false;
      double scale = 0;
      if (!ParseNumber(text, scale) || !(scale >= 0.5 && scale <= 1)) {
        error = "--render-scale needs a number from 0.5 to 1, not '" + std::string(text) + "'";
        return false;
      }
      options.renderScale = static_cast<float>(scale);
    } else if (flag == "--density") {
      if (!value(text)) return false;
      double density = 0;
      if (!ParseNumber(text, density) || !(density >= 0.5 && density <= 8)) {
        error = "--density needs a number of pixels per point from 0.5 to 8, not '" + std::string(text) + "'";
        return false;
      }
      options.density = static_cast<float>(density);
    } else if (flag == "--window") {
      if (!value(text)) return false;
      if (!ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
        error = "--window needs WIDTHxHEIGHT in pixels, such as 1280x720, not '" + std::string(text) + "'";
        return false;
      }
    } else if (flag == "--controls") {
      if (!value(text)) return false;
      if (text == "desktop") {
        options.controls = ControlScheme::Desktop;
      } else if (text == "mobile") {
        options.controls = ControlScheme::Mobile;
      } else {
        error = "--controls needs desktop or mobile, not '" + std::string(text) + "'";
        return false;
      }
    } else {
      error = "unknown option '" + std::string(flag) + "'";
      return false;
    }
  }
  if (options.frames && options.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  if ((options.autoplayUntil || options.autoplayPatience != Autoplay::DEFAULT_PATIENCE) && !options.autoplay) {
    error = "--autoplay-until and --autoplay-patience go with --autoplay";
    return false;
  }
  if (options.screenshot && options.headless) {
    error = "--screenshot needs a window, so it cannot be used with --headless";
    return false;
  }
  // A window otherwise runs until it is closed, and the picture is of the last frame.
  if (options.screenshot && !options.frames && !options.seconds) {
    error = "--screenshot needs --frames N or --seconds S to know which frame to take";
    return false;
  }
  return true;
}
