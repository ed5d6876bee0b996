// The window losing the focus (a script's "focus" event, as the platform feeds it)
// opens the pause menu and stops game time while the player plays, and changes
// nothing when a menu or the look's hold already keeps the player waiting.
#include <gtest/gtest.h>

#include "tests/scenario/RunOutput.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

struct FocusCase {
  const char* name;
  const char* scene;
  std::string before;  // what the player does first
  bool paused;         // at the end
  bool timeRuns;       // game time ran to the end of the run
  const char* why;
};

}  // namespace

TEST(FocusPauseScenario, LosingTheFocusPausesOnlyAGameInPlay) {
  const std::string focusLost = R"({"at": 4.5, "focus": false})";
  const FocusCase cases[] = {
      {"walking", "2", R"({"at": 4.0, "key_down": "W"})", true, false, "a game in play pauses"},
      {"already paused", "2", R"({"at": 4.0, "key_down": "Escape"}
{"at": 4.05, "key_up": "Escape"})",
       true, false, "the pause menu stays; focus loss does not toggle it"},
      {"map open", "2", R"({"at": 4.0, "key_down": "M"}
{"at": 4.05, "key_up": "M"})",
       false, true, "the map holds the look already"},
      {"watching a rewarded video", "2", R"({"at": 4.0, "invoke": "AdsManager.AdsGetReward", "args": [3]})", false,
       false, "the ad holds the time and the player's input"},
      {"playing on Rilo's console", "4", R"({"at": 0.5, "invoke": "GameManager.StartPlayStation"}
{"at": 4.0, "invoke": "GameManager.StartCoinDropGame"})",
       false, true, "the console game holds the player; its own clock goes on"},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFolder folder;
    const auto script = folder.Write("play.jsonl", c.before + "\n" + focusLost);
    const GameRun run =
        RunGame(folder, {"--headless", "--scene", c.scene, "--seconds", "6", "--data-dir",
                         (folder.path / "data").string(), "--input-script", script.string(), "--dump-objects"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json dump = scenario::LastDump(run, true);
    ASSERT_TRUE(dump.is_object()) << run.out;
    const nlohmann::json canvas = scenario::FieldsOf(scenario::FindObject(dump, "HUD"), "GameCanvas");
    ASSERT_TRUE(canvas.is_object());
    EXPECT_EQ(canvas["isPaused"], c.paused) << c.why;
    EXPECT_EQ(scenario::FindObject(dump, "HUD/Pause")["active"], c.paused) << c.why;
    const double gameTime = dump["gameTime"].get<double>();
    if (c.timeRuns) {
      EXPECT_GT(gameTime, 5.9);
    } else {
      EXPECT_LT(gameTime, 4.6) << "game time ran on behind the pause or the ad";
    }
  }
}

// The address comes from the game's settings (services.json in the data folder); only a
// web address shows the button, since the system's opener would start anything else.
TEST(PrivacyPolicyScenario, TheButtonShowsOnlyWithAWebAddressSet) {
  struct AddressCase {
    const char* name;
    std::string services;  // empty: no services.json
    bool shown;
  };
  const AddressCase cases[] = {
      {"no setting", "", false},
      {"a web address", R"({"privacy_policy_url": "https://example.org/privacy"})", true},
      {"a local file", R"({"privacy_policy_url": "file:///etc/passwd"})", false},
      {"a program", R"({"privacy_policy_url": "xterm -e sh"})", false},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFolder folder;
    if (!c.services.empty()) folder.Write("data/services.json", c.services);
    const GameRun run = RunGame(
        folder, {"--headless", "--frames", "5", "--data-dir", (folder.path / "data").string(), "--dump-objects"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json button = scenario::FindObject(scenario::LastDump(run, true), "Canvas/MenuPanel/PrivacyButton");
    ASSERT_TRUE(button.is_object());
    EXPECT_EQ(button["active"], c.shown);
    const bool refused = run.log.find("is not an http or https address") != std::string::npos;
    EXPECT_EQ(refused, !c.shown && !c.services.empty()) << run.log;
  }
}
