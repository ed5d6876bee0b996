// One input script played headless and in a window (under Xvfb when there is no
// display) must end in the same game: the same objects in the same places at the
// same game time, whatever the window's own pace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

struct ScriptedRun {
  const char* name;
  std::vector<std::string> arguments;
  std::string script;
};

// The dumps' line: everything the run printed, compared whole.
nlohmann::json Objects(const GameRun& run) {
  const auto start = run.out.find("{\"objects\"");
  if (start == std::string::npos) return nlohmann::json();
  return nlohmann::json::parse(run.out.substr(start, run.out.find('\n', start) - start), nullptr, false);
}

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
  for (const auto& object : dump["objects"])
    if (object["path"] == path) return &object;
  return nullptr;
}

}  // namespace

TEST(WindowedRun, TheSameScriptEndsTheSameWithOrWithoutAWindow) {
  std::string window;
  if (!WindowPrefix(window)) GTEST_SKIP() << "no display and no xvfb-run: the windowed run cannot be made";
  const ScriptedRun runs[] = {
      // The menu's loading waits count game time, and the script's last line comes late in the run.
      {"menu into the intro",
       {"--seconds", "4"},
       R"({"at": 0.5, "click": "NewGameButton"}
{"at": 3.95, "mouse_move": [25, 5]})"},
      // Walk, look, jump, pause with Escape, then press Continue by its point (from the top-left).
      {"player's room",
       {"--scene", "2", "--seconds", "4.5"},
       R"({"at": 0.3, "key_down": "W"}
{"at": 0.8, "mouse_move": [40, 0]}
{"at": 1.2, "key_up": "W"}
{"at": 1.3, "key_down": "Space"}
{"at": 1.4, "key_up": "Space"}
{"at": 2.0, "key_down": "Escape"}
{"at": 2.05, "key_up": "Escape"}
{"at": 3.0, "click": [640, 280]}
{"at": 3.2, "key_down": "D"}
{"at": 3.8, "key_up": "D"})"},
  };
  for (const ScriptedRun& run : runs) {
    SCOPED_TRACE(run.name);
    ScenarioFolder headlessFolder, windowFolder;
    auto arguments = [&](const ScenarioFolder& folder, bool headless) {
      std::vector<std::string> all = {"--data-dir",     (folder.path / "data").string(),
                                      "--input-script", folder.Write("play.jsonl", run.script).string(),
                                      "--seed",         "5",
                                      "--window",       "1280x720",
                                      "--dump-objects"};
      all.insert(all.end(), run.arguments.begin(), run.arguments.end());
      if (headless) all.push_back("--headless");
      return all;
    };
    const GameRun headless = RunGame(headlessFolder, arguments(headlessFolder, true), "SDL_AUDIODRIVER=dummy ");
    const GameRun windowed = RunGame(windowFolder, arguments(windowFolder, false), "SDL_AUDIODRIVER=dummy " + window);
    ASSERT_EQ(headless.exitCode, 0) << headless.log;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.log;
    ASSERT_NE(windowed.log.find("Window 1280x720"), std::string::npos) << "the run had no window:\n" << windowed.log;
    const nlohmann::json dump = Objects(headless);
    ASSERT_TRUE(dump.is_object()) << headless.out;
    // The patch from one to the other names what differs, not two whole dumps.
    const nlohmann::json patch = nlohmann::json::diff(dump, Objects(windowed));
    EXPECT_TRUE(patch.empty()) << patch.dump().substr(0, 1500) << "\nwindowed:\n" << windowed.log;
  }
}

// What the two runs agree on is the game the script asked for, not a run where nothing happened.
TEST(WindowedRun, AScriptedClickCountsFromTheTopLeftCorner) {
  ScenarioFolder folder;
  const std::string script = R"({"at": 0.5, "key_down": "Escape"}
{"at": 0.55, "key_up": "Escape"}
{"at": 1.5, "click": [640, 280]})";
  // Continue lies 280 pixels from the top of a 1280 x 720 screen; counted from the
  // bottom the same point is on Restart, which would load the room again.
  const GameRun run = RunGame(folder,
                              {"--headless", "--scene", "2", "--seconds", "3", "--window", "1280x720", "--data-dir",
                               (folder.path / "data").string(), "--input-script",
                               folder.Write("pause.jsonl", script).string(), "--dump-objects"},
                              "SDL_AUDIODRIVER=dummy ");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json dump = Objects(run);
  const nlohmann::json* pause = FindObject(dump, "HUD/Pause");
  ASSERT_NE(pause, nullptr) << run.out;
  EXPECT_FALSE((*pause)["active"].get<bool>());
  // Paused from 0.52 s until the click's release a frame after 1.5 s.
  EXPECT_NEAR(dump["gameTime"].get<double>(), 3.0 - 1.0, 0.05) << run.log;
  EXPECT_EQ(run.log.find("Scene loaded: 2 (PlayerRoom)"), run.log.rfind("Scene loaded: 2 (PlayerRoom)")) << run.log;
}

// Headless, --window is the screen the canvas lays out on: the new-game button's
// centre lies elsewhere on a phone held sideways than on the default window.
TEST(WindowedRun, AHeadlessRunLaysOutOnTheWindowSizeAsked) {
  const std::pair<const char*, bool> cases[] = {{"2400x1080", true}, {"1280x720", false}};
  for (const auto& [size, hits] : cases) {
    SCOPED_TRACE(size);
    ScenarioFolder folder;
    const GameRun run =
        RunGame(folder,
                {"--headless", "--seconds", "3", "--window", size, "--data-dir", (folder.path / "data").string(),
                 "--input-script", folder.Write("click.jsonl", R"({"at": 0.3, "click": [1200, 550]})").string()},
                "SDL_AUDIODRIVER=dummy ");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("Scene loaded: 1 (Intro)") != std::string::npos, hits) << run.log;
  }
}
