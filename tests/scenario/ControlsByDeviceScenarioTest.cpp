// The touch scheme chosen by the device: a finger as the run's first press gives the
// scenes that start after it the touch controls, unless --controls chose, and a key
// pressed first keeps the scene's own scheme.
#include <gtest/gtest.h>

#include "tests/scenario/RunOutput.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

// A tap in the menu's empty top-left corner, then a new game: the prologue starts after it.
const std::string TAP = R"({"at": 0.3, "touch": {"id": 0, "phase": "began", "pos": [20, 20]}}
{"at": 0.35, "touch": {"id": 0, "phase": "ended", "pos": [20, 20]}})";
const std::string KEY = R"({"at": 0.2, "key_down": "Left Shift"}
{"at": 0.25, "key_up": "Left Shift"})";
const std::string NEW_GAME = R"({"at": 0.6, "invoke": "SceneLoader.AskForNewGame"})";

struct SchemeCase {
  const char* name;
  std::string before;
  std::vector<std::string> controls;  // the command line's choice, if any
  const char* expected;               // the prologue's controllerType
};

}  // namespace

TEST(ControlsByDeviceScenario, AFirstTouchGivesTheNextSceneTheTouchScheme) {
  const SchemeCase cases[] = {
      {"a finger first", TAP, {}, "Mobile"},
      {"a key first, then a finger", KEY + "\n" + TAP, {}, "PC"},
      {"a finger first, desktop asked for", TAP, {"--controls", "desktop"}, "PC"},
      {"no press at all", "", {}, "PC"},
  };
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioFolder folder;
    const auto script = folder.Write("play.jsonl", c.before + "\n" + NEW_GAME);
    std::vector<std::string> arguments = {
        "--headless",    "--seconds",     "3", "--data-dir", (folder.path / "data").string(), "--input-script",
        script.string(), "--dump-objects"};
    arguments.insert(arguments.end(), c.controls.begin(), c.controls.end());
    const GameRun run = RunGame(folder, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_NE(run.log.find("Scene loaded: 1 (Intro)"), std::string::npos) << run.log;
    const nlohmann::json dump = scenario::LastDump(run, true);
    const nlohmann::json manager =
        scenario::FieldsOf(scenario::FindObject(dump, "Managers/GameManager"), "AdvancedGameManager");
    ASSERT_TRUE(manager.is_object()) << run.out;
    EXPECT_EQ(manager["controllerType"], c.expected);
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  }
}
