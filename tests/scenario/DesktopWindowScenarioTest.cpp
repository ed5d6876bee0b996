// The game's window on a desktop (under Xvfb when there is no display): F11 and
// Alt+Enter switch fullscreen and the choice is kept; another window taking the
// focus pauses a game in play; a display that does not answer ends the run with
// its message; a machine without a sound device hears one line about it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/scenario/RunOutput.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

constexpr int EXIT_NO_WINDOW = 4;
// The screen WindowPrefix gives Xvfb; a fullscreen window covers it.
constexpr std::pair<int, int> XVFB_SCREEN{2560, 1440};

std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N') return {0, 0};
  auto number = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {number(16), number(20)};
}

class DesktopWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!WindowPrefix(_prefix)) GTEST_SKIP() << "no display and no xvfb-run: no window to try";
    // The tests need a screen of a known size, which only Xvfb promises.
    if (_prefix.find("xvfb-run") == std::string::npos) GTEST_SKIP() << "a real display: its size is not known";
  }

  // A windowed run of the menu in a 640x360 window, sharing `data` between runs; the picture's size.
  std::pair<int, int> RunWindow(const ScenarioFolder& folder, const std::string& script, std::vector<std::string> extra,
                                GameRun& run) {
    const fs::path shot = folder.path / "shot.png";
    fs::remove(shot);
    std::vector<std::string> arguments = {"--window",     "640x360",     "--frames",   "40",
                                          "--screenshot", shot.string(), "--data-dir", (folder.path / "data").string(),
                                          "--dump-store"};
    if (!script.empty())
      arguments.insert(arguments.end(), {"--input-script", folder.Write("keys.jsonl", script).string()});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    run = RunGame(folder, arguments, "SDL_AUDIODRIVER=dummy " + _prefix);
    return PngSize(shot);
  }

  std::string _prefix;
};

int StoredFullscreen(const GameRun& run) {
  const nlohmann::json store = scenario::LastDump(run, false);
  return store.contains("fullscreen") ? store["fullscreen"].get<int>() : -1;
}

}  // namespace

TEST_F(DesktopWindow, F11AndAltEnterSwitchFullscreenAndTheChoiceIsKept) {
  ScenarioFolder folder;
  GameRun run;
  const std::pair<int, int> window{640, 360};
  EXPECT_EQ(RunWindow(folder, R"({"at": 0.2, "key_down": "F11"}
{"at": 0.25, "key_up": "F11"})",
                      {}, run),
            XVFB_SCREEN)
      << run.log;
  EXPECT_EQ(StoredFullscreen(run), 1) << run.out;

  // The next start opens fullscreen; Alt+Enter brings the window back, and that is kept too.
  EXPECT_EQ(RunWindow(folder, "", {}, run), XVFB_SCREEN) << run.log;
  EXPECT_EQ(RunWindow(folder, R"({"at": 0.2, "key_down": "Left Alt"}
{"at": 0.3, "key_down": "Return"}
{"at": 0.35, "key_up": "Return"}
{"at": 0.4, "key_up": "Left Alt"})",
                      {}, run),
            window)
      << run.log;
  EXPECT_EQ(StoredFullscreen(run), 0) << run.out;

  // --fullscreen opens this run fullscreen without changing what is kept.
  EXPECT_EQ(RunWindow(folder, "", {"--fullscreen"}, run), XVFB_SCREEN) << run.log;
  EXPECT_EQ(StoredFullscreen(run), 0) << run.out;
}

// A game in a window of its own, played in real time; a second game's window takes the
// focus a few seconds in, as any other program's would; the first is stopped as a
// desktop stops it. Alone, its window carries the game's icon and its frames are capped.
TEST_F(DesktopWindow, AnotherWindowTakingTheFocusPausesTheGame) {
  ScenarioFolder folder;
  const std::string game = Quote(RILO_EXECUTABLE);
  const bool canReadIcon = std::system("command -v xprop >/dev/null 2>&1") == 0;
  const fs::path icon = folder.path / "icon.txt";
  for (const bool thief : {false, true}) {
    SCOPED_TRACE(thief ? "another window takes the focus" : "the game keeps the focus");
    const fs::path data = folder.path / (thief ? "thief" : "alone");
    const fs::path out = data.string() + ".out", log = data.string() + ".log";
    const std::string readIcon =
        "xprop -name " + Quote("Rilo's House") + " _NET_WM_ICON | head -c 100 >" + Quote(icon.string()) + "; ";
    const std::string takeFocus =
        game + " --window 320x200 --frames 20 --data-dir " + Quote(data.string() + "-thief") + " >/dev/null 2>&1; ";
    const std::string script = game + " --scene 2 --window 640x360 --data-dir " + Quote(data.string()) +
                               " --dump-objects >" + Quote(out.string()) + " 2>" + Quote(log.string()) +
                               " & played=$!; sleep 2; " + (canReadIcon && !thief ? readIcon : "") + "sleep 2; " +
                               (thief ? takeFocus : "") + "sleep 2; kill -TERM $played; wait $played";
    const std::string command = "SDL_AUDIODRIVER=dummy " + _prefix + "bash -c " + Quote(script);
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(log);
    GameRun run;
    run.out = ReadAll(out);
    const nlohmann::json dump = scenario::LastDump(run, true);
    ASSERT_TRUE(dump.is_object()) << ReadAll(log);
    const nlohmann::json canvas = scenario::FieldsOf(scenario::FindObject(dump, "HUD"), "GameCanvas");
    ASSERT_TRUE(canvas.is_object()) << "no GameCanvas on HUD";
    EXPECT_EQ(canvas["isPaused"], thief) << ReadAll(log);
    EXPECT_EQ(scenario::FindObject(dump, "HUD/Pause")["active"], thief);
    // Paused, game time stood still from about the fourth second; alone it ran to the end.
    const double gameTime = dump["gameTime"].get<double>();
    if (thief) {
      EXPECT_LT(gameTime, 5.5);
      continue;
    }
    EXPECT_GT(gameTime, 5.0);
    // Xvfb has no vertical sync that waits: the frames are held to the screen's pace.
    EXPECT_NE(ReadAll(log).find("Frames capped at"), std::string::npos) << ReadAll(log);
    if (canReadIcon) {
      EXPECT_NE(ReadAll(icon).find("Icon (64 x 64)"), std::string::npos) << ReadAll(icon);
    }
  }
}

TEST(DisplayThatDoesNotAnswer, EndsTheRunWithItsMessageAndExitStatus) {
  ScenarioFolder folder;
  // A display number no server listens on; SDL would otherwise draw offscreen, unseen.
  const GameRun run = RunGame(folder, {"--frames", "5", "--data-dir", (folder.path / "data").string()},
                              "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9731 SDL_AUDIODRIVER=dummy "
                              // SDL's video start-up leaves D-Bus's memory behind, as a window's does.
                              "ASAN_OPTIONS=detect_leaks=0 ");
  EXPECT_EQ(run.exitCode, EXIT_NO_WINDOW) << run.log;
  EXPECT_NE(run.log.find("cannot open the display ':9731' that DISPLAY names"), std::string::npos) << run.log;
}

// Without SDL_AUDIODRIVER the game asks for the machine's own sound; a machine with
// no device (a build server) says so in one line of ours and none of the sound library's.
TEST_F(DesktopWindow, NoSoundDeviceIsOneLineOfTheGames) {
  ScenarioFolder folder;
  const GameRun run =
      RunGame(folder, {"--frames", "5", "--window", "320x200", "--data-dir", (folder.path / "data").string()},
              "env -u SDL_AUDIODRIVER " + _prefix);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (run.log.find("No sound device") == std::string::npos) GTEST_SKIP() << "this machine has a sound device";
  std::istringstream lines(run.log);
  int ours = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.empty() || line.starts_with("[")) << "a line not of the game's log: " << line;
    ours += line.find("No sound device") != std::string::npos;
  }
  EXPECT_EQ(ours, 1) << run.log;
}
